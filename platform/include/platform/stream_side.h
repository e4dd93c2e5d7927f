// A console side over streams: platform::FdStreambuf's over a program's
// standard input and output, or any streams for tests. The streams' buffers
// are read and written directly, so that a failure is what the buffer
// reports: a std::system_error it throws (FdStreambuf's carries the system's
// error number), or a short write. A line of any length is read whole.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/console_side.h"

namespace platform {

// The transfers themselves, each failure kept as its error code.
class StreamText {
public:
    StreamText(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
    void write(std::string_view text);
    void flush();
    // The next line, only its first `keep` characters kept (the rest is
    // read and dropped).
    std::optional<std::string> read_line(std::size_t keep = std::string::npos);
    std::error_code read_failure() const { return read_failure_; }
    std::error_code write_failure() const { return write_failure_; }

private:
    std::istream& in_;
    std::ostream& out_;
    std::error_code read_failure_;
    std::error_code write_failure_;
};

// The side itself. `Side` is the program's side interface: ConsoleSide, or
// one derived from it that adds operations, which the program's own stream
// side then gives (with text() for the transfers).
template <class Side = ConsoleSide>
class StreamSide : public Side {
public:
    StreamSide(std::istream& in, std::ostream& out) : text_(in, out) {}
    void write(std::string_view text) override { text_.write(text); }
    void flush() override { text_.flush(); }
    std::optional<std::string> read_line() override { return text_.read_line(); }
    std::error_code read_failure() const override { return text_.read_failure(); }
    std::error_code write_failure() const override { return text_.write_failure(); }

protected:
    StreamText& text() { return text_; }

private:
    StreamText text_;
};

}  // namespace platform

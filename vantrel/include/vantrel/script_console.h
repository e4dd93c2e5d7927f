// The console when standard input is not a terminal: the same dialogues,
// answered from a stream of lines. Numbers are taken from lines as typed
// lines, and each such line is echoed as a terminal would have shown it;
// each key press takes the next whole unread line (not echoed), whose first
// character is the key, an empty line being Enter. A carriage return right
// before a line end belongs to the line end.
//
// The streams' buffers are read and written directly, so that a failure is
// what the buffer reports: a std::system_error it throws (that of
// platform::FdStreambuf carries the system's error number), or a short write.
#pragma once

#include <iosfwd>

#include "vantrel/console.h"

namespace vantrel {

class ScriptConsole final : public Console {
public:
    ScriptConsole(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

protected:
    std::optional<std::string> next_line() override;
    std::optional<char> next_key() override;
    void write_out(std::string_view text) override;
    void flush_out() override;
    std::error_code read_failure() const override { return read_failure_; }
    std::error_code write_failure() const override { return write_failure_; }

private:
    // The next line, or its first `keep` characters; false at the end of
    // the input or when the read failed.
    bool take_line(std::string& line, std::size_t keep);

    std::istream& in_;
    std::ostream& out_;
    std::error_code read_failure_;
    std::error_code write_failure_;
};

}  // namespace vantrel

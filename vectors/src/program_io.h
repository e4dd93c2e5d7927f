// maa-vectors' input and output: the file to check, or standard input,
// opened for reading as a stream; standard output written in pieces; each
// failure in the system's words; the progress of a long run on a terminal.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/fd_streambuf.h"

namespace vectors {

// The descriptor of the file, or standard input for "-"; the reason when it cannot be opened.
struct OpenedInput {
    int fd = -1;
    std::error_code error;
    bool owned = false;  // closed by close_input
};
OpenedInput open_input(const std::string& path);
void close_input(const OpenedInput& input);

// Standard output, written in pieces; the first failure kept and nothing
// written after it.
class StandardOutput {
public:
    StandardOutput();
    bool write(std::string_view text);
    void flush();              // what is written so far, sent
    std::error_code finish();  // flushes; the failure, if any

private:
    platform::FdStreambuf out_;
    std::error_code error_;
};

// A count on standard error, rewritten in place, when it is a terminal;
// nothing otherwise.
class ProgressLine {
public:
    ProgressLine();
    ~ProgressLine();  // clears the line
    void show(const std::string& text);
    void clear();                                   // the line erased, if a count is shown
    bool on_terminal() const { return terminal_; }  // whether counts are shown

private:
    bool terminal_;
    bool shown_ = false;
};

}  // namespace vectors

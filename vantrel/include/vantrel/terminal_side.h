// The side on a terminal. Numbers come from lines typed in the terminal's
// own canonical mode, with its echo and line editing. A key press is read
// raw from the keyboard: one key, no echo, Ctrl-C still a signal; a key that
// sends a sequence of codes (cursor and function keys) is one key press. The
// terminal's settings are put back whenever a key read ends and on every way
// out: end of input, a failed read or write, Ctrl-C, SIGTERM, SIGHUP,
// SIGQUIT. A suspend (Ctrl-Z, SIGTSTP) puts them back and stops by SIGTSTP,
// as other programs do; raw mode returns when a key read is under way.
#pragma once

#include <string>

#include "vantrel/keyed_side.h"

namespace vantrel {

class TerminalSide final : public KeyedSide {
public:
    TerminalSide();  // installs the signal handlers
    ~TerminalSide() override;
    TerminalSide(const TerminalSide&) = delete;
    TerminalSide& operator=(const TerminalSide&) = delete;

    void write(std::string_view text) override;
    void flush() override;
    std::optional<std::string> read_line() override;
    std::optional<char> read_key() override;
    std::error_code read_failure() const override { return read_failure_; }
    std::error_code write_failure() const override { return write_failure_; }

private:
    void write_all(std::string_view text);

    std::string out_;      // printed, not yet written
    std::string pending_;  // read from the terminal, not yet taken as a line
    std::error_code read_failure_;
    std::error_code write_failure_;
};

}  // namespace vantrel

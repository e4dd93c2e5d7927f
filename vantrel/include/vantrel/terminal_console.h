// The console on a terminal. Numbers come from lines typed in the terminal's
// own canonical mode, with its echo and line editing. A key press is read
// raw from the keyboard: one key, no echo, Ctrl-C still a signal; a key that
// sends a sequence of codes (cursor and function keys) is one key press. The
// terminal's settings are put back whenever a key read ends and on every way
// out: end of input, Ctrl-C, SIGTERM, SIGHUP, SIGQUIT; a suspend (SIGTSTP)
// puts them back while stopped, and raw mode returns on SIGCONT when a key
// read is under way.
#pragma once

#include <string>

#include "vantrel/console.h"

namespace vantrel {

class TerminalConsole final : public Console {
public:
    TerminalConsole();  // installs the signal handlers
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void print(std::string_view text) override;
    void flush() override;

protected:
    std::optional<std::string> next_line() override;
    std::optional<char> next_key() override;

private:
    std::string out_;      // printed, not yet written
    std::string pending_;  // read from the terminal, not yet taken as a line
};

}  // namespace vantrel

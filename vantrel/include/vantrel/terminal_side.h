// The side on a terminal. Numbers come from lines typed in the terminal's
// own canonical mode, with its echo and line editing. A key press is read
// raw from the keyboard: one key, no echo, Ctrl-C still a signal; a key that
// sends a sequence of codes (cursor and function keys) is one key press.
// Keys and lines typed ahead (a paste, a tool that types) are taken in the
// order typed, a key read taking one key; a line that came in during a key
// read, which the terminal did not echo or edit, is edited with the
// terminal's own erase, kill, word-erase and end-of-file characters and shown
// when it is taken, as the terminal would have shown it typed. Once a read has
// seen the end of the input, no more reads are made.
//
// The terminal's settings are put back whenever a key read ends and on
// every way out: end of input, a failed read or write, and every signal
// that ends the program and can be caught (Ctrl-C, SIGTERM, SIGHUP, SIGPIPE,
// SIGALRM, SIGSEGV, ...), which then ends it as that signal. A suspend
// (Ctrl-Z, SIGTSTP) puts them back and stops by SIGTSTP, as other programs
// do; raw mode returns when a key read is under way.
#pragma once

#include <string>

#include "vantrel/keyed_side.h"
#include "vantrel/typed_ahead.h"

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
    // Reads what the terminal has (waiting for at least one byte) onto what
    // is typed ahead; `echoed` when the terminal has shown it (a read in its
    // own settings). False at the end of the input or when the read failed.
    bool read_more(bool echoed);
    // Reads, without waiting, as long as the terminal has something.
    void read_what_is_there(bool echoed);

    std::string out_;      // printed, not yet written
    TypedAhead typed_;     // read from the terminal, not yet taken
    bool at_end_ = false;  // a read has seen the end of the input
    std::error_code read_failure_;
    std::error_code write_failure_;
};

}  // namespace vantrel

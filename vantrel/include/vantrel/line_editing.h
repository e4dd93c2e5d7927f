// The line editing of a terminal in canonical mode, done over again for keys
// that reached the program without it: a paste that came in while a key was
// read in raw mode. Each byte gets the meaning it has when typed at a line
// read: the terminal's erase, kill, word-erase and end-of-file characters
// edit the line, and the echo is what the terminal shows for them (an erased
// character rubbed out, a control character as ^X). Pure: the keys and echo
// flags are given, as the terminal side reads them from its settings.
#pragma once

#include <string>

namespace vantrel {

// The editing characters (-1: none) and echo flags of a terminal.
struct LineKeys {
    int erase = -1;                // VERASE, Backspace: the last character
    int kill = -1;                 // VKILL, Ctrl-U: the whole line
    int word_erase = -1;           // VWERASE, Ctrl-W: the last word (only with IEXTEN)
    int end_of_file = -1;          // VEOF, Ctrl-D: at a line's start the end of the input
    bool echo = true;              // ECHO
    bool echo_erase = false;       // ECHOE: an erase rubs the character out
    bool echo_kill = false;        // ECHOK: a kill echoes its character and a line end
    bool echo_kill_erase = false;  // ECHOKE: a kill rubs the line out
    bool echo_control = false;     // ECHOCTL: a control character shows as ^X
    bool utf8 = false;             // IUTF8: an erase takes a whole UTF-8 character

    // What a byte typed between lines is: no editing, shown as it is.
    static LineKeys none() { return {}; }
};

// One line, built a byte at a time.
class LineEditor {
public:
    explicit LineEditor(const LineKeys& keys) : keys_(keys) {}

    // A byte as typed: edits, or ends the line.
    void type(char c);
    // A byte the terminal has edited and shown already: taken as it is.
    void take_as_is(char c);

    // Whether the line is complete: a line end typed, or an end of file.
    bool done() const { return ended_ || end_of_input_; }
    // The end of file typed with nothing before it since the line began or
    // since the last one: the end of the input, after what `line` holds.
    bool end_of_input() const { return end_of_input_; }
    const std::string& line() const { return line_; }  // with its '\n' when ended by one
    const std::string& echo() const { return echo_; }

private:
    void erase_last();
    void rub_out(unsigned char c);
    bool at_floor() const { return line_.size() <= floor_; }

    LineKeys keys_;
    std::string line_;
    std::string echo_;
    // What an end of file has already handed over; edits cannot reach it.
    std::size_t floor_ = 0;
    bool ended_ = false;
    bool end_of_input_ = false;
};

}  // namespace vantrel

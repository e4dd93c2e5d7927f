// What has been read from the terminal and not yet taken as a key or a
// line, in the order it was typed, each byte with whether the terminal has
// echoed it: it does for what comes in while a line is read (its own
// settings), not for what comes in during a key read (raw mode). A line
// taken shows the bytes the terminal did not echo, so that a paste gives the
// screen of the same keys typed one by one; those bytes are edited as the
// terminal edits a line typed at its prompt (its erase, kill, word-erase and
// end-of-file characters, given by set_line_keys). Pure: the terminal side
// reads and writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vantrel/line_editing.h"

namespace vantrel {

// A line or key taken, and what of it the program is to show.
struct Taken {
    std::string bytes;          // as typed, a line with its line end (edited, for a line)
    std::string unshown;        // the bytes of it that the terminal did not echo (for a line, their echo)
    bool end_of_input = false;  // a line ended by the end-of-file character with nothing after `bytes`
};

class TypedAhead {
public:
    void add(std::string_view bytes, bool echoed);
    // The terminal's line editing, for the bytes that it did not echo (none
    // until set: they are taken as they are).
    void set_line_keys(const LineKeys& keys) { keys_ = keys; }
    // Forgets all there is: after the end of the input nothing more is read.
    void clear();

    bool empty() const { return bytes_.empty(); }
    // Whether a whole line is there: through a '\n', or an end-of-file
    // character that the terminal did not see.
    bool has_line() const;

    // The next line through its '\n' or end of file; with neither left, all
    // there is (a last line unfinished at the end of the input).
    Taken take_line();
    // The next key press: the bytes of one whole key (key_complete), or, when
    // they are not complete, all there is.
    Taken take_key();
    // Whether the bytes there make a whole key.
    bool has_key() const;

    // Marks everything as shown and returns the echo of what the terminal had
    // not echoed (the start of a line typed ahead, to be shown, edited, before
    // the terminal takes the rest).
    std::string show_all();

private:
    Taken take(std::size_t n);
    // Edits the next line into `editor`; returns the count of bytes it took.
    std::size_t edit_line(LineEditor& editor) const;

    std::string bytes_;
    std::vector<bool> echoed_;  // one for each byte
    LineKeys keys_;
};

}  // namespace vantrel

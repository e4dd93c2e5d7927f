// What has been read from the terminal and not yet taken as a key or a
// line, in the order it was typed, each byte with whether the terminal has
// echoed it: it does for what comes in while a line is read (its own
// settings), not for what comes in during a key read (raw mode). A line
// taken shows the bytes the terminal did not echo, so that a paste gives the
// screen of the same keys typed one by one. Pure: the terminal side reads
// and writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// A line or key taken, and what of it the program is to show.
struct Taken {
    std::string bytes;    // as typed, a line with its line end
    std::string unshown;  // the bytes of it that the terminal did not echo
};

class TypedAhead {
public:
    void add(std::string_view bytes, bool echoed);

    bool empty() const { return bytes_.empty(); }
    bool has_line() const { return bytes_.find('\n') != std::string::npos; }

    // The next line through its '\n'; with no '\n' left, all there is (a last
    // line unfinished at the end of the input).
    Taken take_line();
    // The next key press: the bytes of one whole key (key_complete), or, when
    // they are not complete, all there is.
    Taken take_key();
    // Whether the bytes there make a whole key.
    bool has_key() const;

    // Marks everything as shown and returns what the terminal had not echoed
    // (the start of a line typed ahead, to be shown before the terminal takes
    // the rest).
    std::string show_all();

private:
    Taken take(std::size_t n);

    std::string bytes_;
    std::vector<bool> echoed_;  // one for each byte
};

}  // namespace vantrel

#include "vantrel/line_editing.h"

namespace vantrel {

namespace {

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7f; }

bool is_word(unsigned char c)
{
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_';
}

bool is_utf8_continuation(unsigned char c) { return (c & 0xc0) == 0x80; }

bool is_key(char c, int key) { return key >= 0 && static_cast<unsigned char>(c) == key; }

}  // namespace

void LineEditor::take_as_is(char c)
{
    line_ += c;
    if (c == '\n') ended_ = true;
}

void LineEditor::rub_out(unsigned char c)
{
    if (!keys_.echo) return;
    // A control character shown as ^X takes two columns; a tab is rubbed out
    // as one (the terminal counts its columns from the prompt).
    const int columns = is_control(c) && c != '\t' ? (keys_.echo_control ? 2 : 0) : 1;
    for (int k = 0; k < columns; ++k) echo_ += "\b \b";
}

void LineEditor::erase_last()
{
    unsigned char c = static_cast<unsigned char>(line_.back());
    line_.pop_back();
    if (keys_.utf8)
        while (is_utf8_continuation(c) && !at_floor()) {
            c = static_cast<unsigned char>(line_.back());
            line_.pop_back();
        }
    rub_out(c);
}

void LineEditor::type(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (is_key(c, keys_.end_of_file)) {
        // Not echoed. What is there goes to the program as it stands; with
        // nothing there, the program reads the end of the input.
        if (at_floor()) end_of_input_ = true;
        floor_ = line_.size();
        return;
    }
    if (is_key(c, keys_.erase)) {
        if (at_floor()) return;
        if (keys_.echo_erase) {
            erase_last();
        } else {
            line_.pop_back();
            if (keys_.echo)
                echo_ += keys_.echo_control && is_control(u) ? std::string{'^', static_cast<char>(u ^ 0x40)}
                                                             : std::string(1, c);
        }
        return;
    }
    if (is_key(c, keys_.kill)) {
        if (at_floor()) return;
        if (keys_.echo_kill_erase && keys_.echo_erase && keys_.echo_kill) {
            while (!at_floor()) erase_last();
            return;
        }
        line_.resize(floor_);
        if (keys_.echo) {
            echo_ += keys_.echo_control && is_control(u) ? std::string{'^', static_cast<char>(u ^ 0x40)}
                                                         : std::string(1, c);
            if (keys_.echo_kill) echo_ += '\n';
        }
        return;
    }
    if (is_key(c, keys_.word_erase)) {
        // The characters that are not of a word, then those of the word.
        bool seen_word = false;
        while (!at_floor()) {
            const auto last = static_cast<unsigned char>(line_.back());
            if (is_word(last)) seen_word = true;
            else if (seen_word) break;
            erase_last();
        }
        return;
    }
    line_ += c;
    if (c == '\n') ended_ = true;
    if (!keys_.echo) return;
    if (keys_.echo_control && is_control(u) && c != '\t' && c != '\n') {
        echo_ += '^';
        echo_ += static_cast<char>(u ^ 0x40);
    } else {
        echo_ += c;
    }
}

}  // namespace vantrel

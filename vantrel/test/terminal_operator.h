// vantrel on a pseudo-terminal, typed at by an operator who waits for each
// read: a key at a key read, a line and Enter at a line read.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include <termios.h>

#include "testsupport/input_wait.h"
#include "testsupport/pty_session.h"
#include "testsupport/text.h"
#include "testsupport/transcripts.h"

namespace vantrel_test {

// Whether the terminal is in a key read's raw mode.
inline bool raw(const termios& t) { return (t.c_lflag & ICANON) == 0; }

// The bytes of the first key press of `keys`: one, or an ESC-led sequence
// of a cursor or function key (ESC [ ... final, ESC O x).
inline std::size_t first_key_length(std::string_view keys)
{
    if (keys.size() < 2 || keys[0] != '\x1b') return 1;
    if (keys[1] == 'O') return std::min<std::size_t>(3, keys.size());
    if (keys[1] != '[') return 2;
    for (std::size_t i = 2; i < keys.size(); ++i)
        if (keys[i] >= 0x40 && keys[i] <= 0x7E) return i + 1;
    return keys.size();
}

// Types one reply the way the program wants it: at a key read the key
// alone, at a line read the line and Enter.
class Operator {
public:
    explicit Operator(testsupport::Job job = testsupport::Job::session_leader) : s(VANTREL_PATH, job), input_(s) {}
    explicit Operator(const testsupport::PtyStart& start) : s(VANTREL_PATH, start), input_(s) {}

    // Waits until the program waits for input; true when it is a key read.
    bool await()
    {
        EXPECT_TRUE(input_.wait()) << s.output();
        return raw(s.attributes());
    }

    void key(std::string_view k)
    {
        EXPECT_TRUE(await()) << "expected a key read:\n" << s.output();
        s.type(k);
    }

    void line(std::string_view text)
    {
        EXPECT_FALSE(await()) << "expected a line read:\n" << s.output();
        s.type(std::string(text) + "\r");
    }

    // A reply from a transcript's input: its first character at a key read
    // (Enter for an empty line), the whole line at a line read.
    void reply(const std::string& text)
    {
        if (await()) s.type(text.empty() ? std::string("\r") : text.substr(0, 1));
        else s.type(text + "\r");
    }

    // Types every line of the transcript's input as a reply.
    void replay(const testsupport::Transcript& t)
    {
        for (const std::string& line : testsupport::lines_of(t.input)) reply(line);
    }

    // Types the keys of a session one reply at a time, each when the
    // program reads it: at a key read one key, at a line read up to and
    // with its Enter ("\r").
    void type_one_by_one(std::string_view keys)
    {
        while (!keys.empty()) {
            const std::size_t line_end = keys.find('\r');
            const bool at_key = await();
            const std::size_t n =
                at_key || line_end == std::string_view::npos ? first_key_length(keys) : line_end + 1;
            s.type(keys.substr(0, n));
            keys.remove_prefix(n);
        }
    }

    testsupport::PtySession s;

private:
    testsupport::InputWaiter input_;
};

}  // namespace vantrel_test

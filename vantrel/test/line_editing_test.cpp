// Keys that came in without the terminal's line editing (a paste during a
// key read), edited as the terminal edits a line typed at its prompt: the
// line the program takes and the echo it shows, for the terminal's default
// keys (Backspace is DEL, Ctrl-U kill, Ctrl-W word erase, Ctrl-D end of
// file) and for other echo settings.
#include <gtest/gtest.h>

#include <string>

#include "vantrel/line_editing.h"
#include "vantrel/test/terminal_keys.h"
#include "vantrel/typed_ahead.h"

namespace {

using vantrel::LineKeys;
using vantrel::Taken;
using vantrel::TypedAhead;

using vantrel_test::terminal_defaults;

// The flag is a pointer to member, so one helper can switch off any bool of LineKeys. It changes a
// local copy, so a case differs from the defaults in that flag alone.
LineKeys without(bool LineKeys::*flag)
{
    LineKeys keys = terminal_defaults();
    keys.*flag = false;
    return keys;
}

LineKeys with_utf8()
{
    LineKeys keys = terminal_defaults();
    keys.utf8 = true;
    return keys;
}

// Each case's typed bytes must complete a line, by a line end or by a Ctrl-D that ends the input,
// because the loop below expects has_line() before it takes one.
struct Case {
    const char* what;
    LineKeys keys;
    // A hex escape in a literal takes in every hex digit after it, so the literals are split
    // there: "\x7f" "4" is DEL and then 4, while "\x7f4" would be one escape too large for a char.
    std::string typed;  // not echoed by the terminal
    std::string line;   // the line taken
    std::string echo;
    bool end_of_input;
};

// Back, blank, back again: this clears one column, so echoes are counted in columns and not bytes.
// Erasing ^H takes two rubs, while the two-byte letter \xc3\xa9 takes one.
const std::string rub = "\b \b";

TEST(LineEditing, APasteIsTheLineTheTerminalWouldHaveMadeAndShown)
{
    // In "x ab, " Ctrl-W rubs out the space, the comma, b and a, four columns, and leaves "x ".
    // After "12" and Ctrl-D, the DEL and Ctrl-U find nothing left to erase and echo nothing, so
    // typing 3 gives "123".
    const Case cases[] = {
        {"Backspace erases the character before it", terminal_defaults(),
         "1\x7f"
         "4\n",
         "4\n", "1" + rub + "4\n", false},
        {"Backspace on an empty line does nothing", terminal_defaults(),
         "\x7f\x7f"
         "5\n",
         "5\n", "5\n", false},
        {"Ctrl-U rubs out the whole line", terminal_defaults(),
         "12345\x15"
         "9\n",
         "9\n", "12345" + rub + rub + rub + rub + rub + "9\n", false},
        {"Ctrl-W erases the last word", terminal_defaults(),
         "ab cd\x17"
         "e\n",
         "ab e\n", "ab cd" + rub + rub + "e\n", false},
        {"Ctrl-W takes the spaces and punctuation after the word too", terminal_defaults(), "x ab, \x17\n", "x \n",
         "x ab, " + rub + rub + rub + rub + "\n", false},
        {"a control character is kept and shown as ^X", terminal_defaults(), "1\x08\n", "1\x08\n", "1^H\n", false},
        {"erasing a control character rubs out both columns", terminal_defaults(),
         "1\x08\x7f"
         "2\n",
         "12\n", "1^H" + rub + rub + "2\n", false},
        {"Ctrl-D on an empty line ends the input", terminal_defaults(), "\x04", "", "", true},
        {"Ctrl-D after some characters hands them over; the line goes on", terminal_defaults(),
         "12\x04"
         "34\n",
         "1234\n", "1234\n", false},
        {"what Ctrl-D handed over cannot be erased", terminal_defaults(),
         "12\x04\x7f\x15"
         "3\n",
         "123\n", "123\n", false},
        {"Ctrl-D twice ends the input after the line", terminal_defaults(), "12\x04\x04", "12", "12", true},
        {"without ECHOKE, a kill shows its key and a line end", without(&LineKeys::echo_kill_erase),
         "12\x15"
         "3\n",
         "3\n", "12^U\n3\n", false},
        {"without ECHOE, an erase shows its key", without(&LineKeys::echo_erase),
         "1\x7f"
         "2\n",
         "2\n", "1^?2\n", false},
        {"without ECHO, nothing shows", without(&LineKeys::echo),
         "1\x7f"
         "2\n",
         "2\n", "", false},
        {"without ECHOCTL, a control character shows as it is", without(&LineKeys::echo_control), "1\x08\n",
         "1\x08\n", "1\x08\n", false},
        {"with IUTF8, Backspace erases a whole UTF-8 letter", with_utf8(),
         "\xc3\xa9\x7f"
         "e\n",
         "e\n", "\xc3\xa9" + rub + "e\n", false},
        {"without IUTF8, Backspace erases a byte", terminal_defaults(),
         "\xc3\xa9\x7f"
         "e\n",
         "\xc3"
         "e\n",
         "\xc3\xa9" + rub + "e\n", false},
        {"with no keys, every byte is taken as it is", LineKeys::none(),
         "1\x7f"
         "4\x15\n",
         "1\x7f"
         "4\x15\n",
         "1\x7f"
         "4\x15\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so no bytes or handed-over part of a line carry into the
        // next.
        TypedAhead typed;
        typed.set_line_keys(c.keys);
        typed.add(c.typed, false);
        EXPECT_TRUE(typed.has_line());
        const Taken taken = typed.take_line();
        EXPECT_EQ(taken.bytes, c.line);
        // The bytes were added as not echoed, so the whole echo is still owed when the line is
        // taken.
        EXPECT_EQ(taken.unshown, c.echo);
        EXPECT_EQ(taken.end_of_input, c.end_of_input);
    }
}

// The two adds form one line under different rules. The first is edited here: DEL removes the 1,
// which leaves only its echo. The second keeps its DEL as a byte and adds nothing to the unshown
// echo.
TEST(LineEditing, WhatTheTerminalEditedItselfIsTakenAsItIs)
{
    TypedAhead typed;
    typed.set_line_keys(terminal_defaults());
    typed.add("1\x7f", false);
    typed.add("2\x7f"
              "3\n",
              true);  // bytes the terminal gave in its own settings stay as they are
    const Taken taken = typed.take_line();
    EXPECT_EQ(taken.bytes, "2\x7f"
                           "3\n");
    EXPECT_EQ(taken.unshown, "1" + rub);
}

TEST(LineEditing, TheStartOfALineShownAheadIsEdited)
{
    TypedAhead typed;
    typed.set_line_keys(terminal_defaults());
    typed.add("k12\x7f", false);
    EXPECT_FALSE(typed.has_line());
    EXPECT_EQ(typed.take_key().bytes, "k");
    // The k went to the key read, so it is not in this echo. The DEL has removed the 2, leaving 1
    // as the start of the line that "5\n" completes.
    EXPECT_EQ(typed.show_all(), "12" + rub);
    typed.add("5\n", true);
    const Taken taken = typed.take_line();
    EXPECT_EQ(taken.bytes, "15\n");
    // show_all() already gave the echo of the first part and the terminal showed the rest, so
    // nothing may be shown twice.
    EXPECT_EQ(taken.unshown, "");
}

TEST(LineEditing, AnEndOfFileNotSeenByTheTerminalCompletesALine)
{
    TypedAhead typed;
    typed.set_line_keys(terminal_defaults());
    typed.add("12\x04", false);
    EXPECT_FALSE(typed.has_line()) << "handed over, the line goes on";
    // Nothing was typed since the first Ctrl-D, so this one ends the input, though it comes in a
    // separate add.
    typed.add("\x04", false);
    EXPECT_TRUE(typed.has_line());
    typed.clear();
    EXPECT_TRUE(typed.empty());
}

}  // namespace

// What is typed ahead on a terminal: keys and lines taken in the order
// typed, a key taking one key press, and what the terminal did not echo
// given to be shown with the line that takes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vantrel/typed_ahead.h"

namespace {

using vantrel::Taken;
using vantrel::TypedAhead;

// One call of add: bytes that came together, and whether the terminal already showed them. Echoed
// bytes must never turn up in a step's unshown text.
struct Arrival {
    std::string bytes;
    bool echoed;
};

enum class Take { line, key, show_all };

struct Step {
    Take take;
    std::string bytes;    // what the step takes (for show_all: nothing)
    std::string unshown;  // what of it is to be shown
};

// All arrivals are added before the first step, so a case checks how the queue is split up, not
// arrivals between takes.
struct Case {
    const char* what;
    std::vector<Arrival> arrivals;
    std::vector<Step> steps;
};

TEST(TypedAhead, TakesKeysAndLinesInTheOrderTyped)
{
    // A take may span arrivals with different echo: "12" unechoed and then "34\n" echoed give the
    // one line "1234\n", of which just "12" is still to be shown.
    const Case cases[] = {
        {"a paste during a key read",
         {{"\n4\n1 2 3\n1\n\n6\n", false}},
         {{Take::key, "\n", "\n"},
          {Take::line, "4\n", "4\n"},
          {Take::line, "1 2 3\n", "1 2 3\n"},
          {Take::key, "1", "1"},
          {Take::key, "\n", "\n"},
          {Take::line, "\n", "\n"},
          {Take::line, "6\n", "6\n"}}},
        {"lines typed at a line read",
         {{"3\n", true}, {"1\n\n", true}},
         {{Take::line, "3\n", ""}, {Take::key, "1", ""}, {Take::key, "\n", ""}, {Take::line, "\n", ""}}},
        {"the start of a line typed ahead, the rest typed at its read",
         {{"k12", false}},
         {{Take::key, "k", "k"}, {Take::show_all, "", "12"}}},
        {"then the rest comes with the terminal's echo",
         {{"12", false}, {"34\n", true}},
         {{Take::line, "1234\n", "12"}}},
        {"echoed lines, then a paste in raw mode",
         {{"5\n", true}, {"\n6\n", false}},
         {{Take::line, "5\n", ""}, {Take::key, "\n", "\n"}, {Take::line, "6\n", "6\n"}}},
        {"a cursor key, a function key and a UTF-8 letter are one key each",
         {{"\x1b[A\x1b[15~\x1bOP\xc3\xa9x", false}},
         {{Take::key, "\x1b[A", "\x1b[A"},
          {Take::key, "\x1b[15~", "\x1b[15~"},
          {Take::key, "\x1bOP", "\x1bOP"},
          {Take::key, "\xc3\xa9", "\xc3\xa9"},
          {Take::key, "x", "x"}}},
        {"an unfinished key and an unfinished last line come whole",
         {{"\x1b[1", false}},
         {{Take::key, "\x1b[1", "\x1b[1"}}},
        {"a last line without its line end", {{"12", true}}, {{Take::line, "12", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypedAhead typed;
        for (const Arrival& a : c.arrivals) typed.add(a.bytes, a.echoed);
        for (const Step& step : c.steps) {
            if (step.take == Take::show_all) {
                EXPECT_EQ(typed.show_all(), step.unshown);
                // The first call hands the text over for showing, so a second one with no arrival
                // between must give nothing, or the screen would repeat it.
                EXPECT_EQ(typed.show_all(), "") << "shown twice";
                continue;
            }
            // Only line and key get here, as show_all has gone on to the next step above.
            const Taken taken = step.take == Take::line ? typed.take_line() : typed.take_key();
            EXPECT_EQ(taken.bytes, step.bytes);
            EXPECT_EQ(taken.unshown, step.unshown);
        }
    }
}

TEST(TypedAhead, KnowsWhenALineOrAWholeKeyIsThere)
{
    TypedAhead typed;
    EXPECT_TRUE(typed.empty());
    EXPECT_FALSE(typed.has_line());
    EXPECT_FALSE(typed.has_key());
    // ESC [ still lacks its final byte. take_key would hand out such a fragment as it is, as the
    // unfinished key case shows, so has_key is what tells a caller to wait.
    typed.add("\x1b[", false);
    EXPECT_FALSE(typed.has_key()) << "a sequence not yet complete";
    // B ends the sequence and leaves "12" behind it, which has no line end yet.
    typed.add("B12", false);
    EXPECT_TRUE(typed.has_key());
    EXPECT_FALSE(typed.has_line());
    typed.add("\n", true);
    EXPECT_TRUE(typed.has_line());
    // The key goes first: it stands ahead of "12\n" in the queue, and the line is then what
    // remains.
    EXPECT_EQ(typed.take_key().bytes, "\x1b[B");
    EXPECT_EQ(typed.take_line().bytes, "12\n");
    EXPECT_TRUE(typed.empty());
}

}  // namespace

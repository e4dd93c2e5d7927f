// The console's behaviour in a session: the wrap rule, echo and screen
// codes for terminals and scripts, the end of input, reads and writes that
// fail, the timing lines on a driven clock, long block counts and the words
// kept between dialogues.
#include <gtest/gtest.h>

#include <exception>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "quorrel/cells.h"
#include "quorrel/console.h"
#include "quorrel/dialogues.h"
#include "quorrel/test/scripted.h"
#include "testsupport/session_faults.h"
#include "testsupport/text.h"

namespace {

using namespace quorrel;
using quorrel_test::FakeClock;
using quorrel_test::Scripted;

const ConsoleSettings terminal{false, true};

// No catch of std::exception in a dialogue can take the end of the program.
static_assert(!std::is_base_of_v<std::exception, ProgramEnd>);

TEST(Console, TextThatDoesNotFitGoesToANewLine)
{
    Scripted session("");
    Console& console = session.console;
    console.print(std::string(70, 'a'));
    console.print(std::string(10, 'b'));  // ends exactly at column 80
    EXPECT_EQ(console.column(), 80u);
    console.print("c");
    console.print(std::string(79, 'd'));  // 1 + 79 fits
    console.print("ee");
    console.print(std::string(100, 'f'));  // wider than a line: as it is
    EXPECT_EQ(console.column(), 22u);
    EXPECT_EQ(session.out.str(), std::string(70, 'a') + std::string(10, 'b') + "\nc" + std::string(79, 'd') + "\nee" +
                                     std::string(100, 'f'));
}

TEST(Console, ScriptedRepliesAreEchoedTerminalRepliesAreNot)
{
    for (const bool scripted : {true, false}) {
        Scripted session("  12 ,34\n7\n", FakeClock{}, ConsoleSettings{scripted, false});
        EXPECT_EQ(session.console.read_text("NAME"), "12 ");
        EXPECT_EQ(session.console.column(), 0u);
        EXPECT_EQ(session.console.read_number16("N "), 7);
        EXPECT_EQ(session.out.str(), scripted ? "NAME?   12 ,34\nN 7\n" : "NAME? N ");
    }
}

TEST(Console, ScreenCodesOnlyForATerminal)
{
    Scripted on_terminal("6\n", FakeClock{}, terminal);
    EXPECT_EQ(on_terminal.run(), 0);
    EXPECT_EQ(on_terminal.out.str().rfind("\x1b[0m\x1b[H\x1b[2J1 TEST SMALL FUNCTIONS (TABLES 1,2)\n", 0), 0u);
    // The terminal shows the typed 6 and its line end; the program does not.
    const std::string tail = "SELECT BY NUMBER PRESS RETURN\n";
    EXPECT_EQ(on_terminal.out.str().substr(on_terminal.out.str().size() - tail.size()), tail);

    Scripted scripted("6\n");
    EXPECT_EQ(scripted.run(), 0);
    EXPECT_EQ(scripted.out.str().find('\x1b'), std::string::npos);
}

TEST(Console, EndOfInputEndsTheLineAndTheProgram)
{
    for (const char* replies : {"", "1\n", "4\n1\n2\n\n5\n"}) {
        Scripted session(replies, FakeClock{}, terminal);
        EXPECT_EQ(session.run(), 1) << replies;
        EXPECT_EQ(session.out.str().back(), '\n');
        EXPECT_EQ(session.err.str(), "quorrel: end of input\n");
    }
}

TEST(Console, OverflowIsReportedOnItsOwnLine)
{
    Scripted session("70000\n", FakeClock{}, terminal);
    try {
        session.console.read_number16("SELECT BY NUMBER ");
        ADD_FAILURE() << "no overflow";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, ExitStatus::overflow);
    }
    // The reply's Enter has moved the cursor to a new line already.
    EXPECT_EQ(session.out.str(), "SELECT BY NUMBER Overflow\n");
    EXPECT_EQ(session.console.column(), 0u);
}

// A whole scripted session on the given streams.
int run_session(std::istream& in, std::ostream& out, std::ostream& err)
{
    platform::StreamSide<> io(in, out);
    FakeClock clock;
    Console console(io, clock, ConsoleSettings{true, false});
    ProgramState state;
    return run_quorrel(state, console, err);
}

TEST(Console, EverythingPrintedIsOutBeforeEachRead)
{
    testsupport::check_output_out_before_each_read("1\n12345678\n9ABCDEF0\n2\n1\n2\n\n6\n", 8, "PRESS RETURN\n",
                                                   run_session);
}

TEST(Console, AFailedWriteEndsTheProgramAtOnceWithStatus3)
{
    // Test 5 with 32767 blocks, then quit: far more output than any buffer.
    testsupport::check_failed_writes(
        "quorrel", {.quit = "6\n", .many_blocks = "5\n12345678\n9ABCDEF0\n\n01020304\n32767\n6\n"}, run_session);
}

TEST(Console, AFailedReadIsNoEndOfInput)
{
    // At the menu, and at X of test 1.
    testsupport::check_failed_reads(
        "quorrel",
        {.first = {"", "SELECT BY NUMBER \n"}, .word = {"1\n", "\nX? \n"}, .amid_word = {"1\n12345", "\nX? \n"}},
        run_session);
}

// The two timing lines of a test 4 block, for the clock readings taken at
// the start of the block, of the step, at the end of the step and of the
// block, and the UTC offsets of those readings (0 where none is given).
struct TimedBlock {
    std::vector<std::int64_t> readings;
    const char* inside;
    const char* outside;
    std::vector<std::int64_t> offsets{};
};

TEST(Timing, LinesOfATimedBlock)
{
    const std::int64_t late = 1573039;       // 86399.943 s, the last tick but one
    const std::int64_t rounds_up = 1000004;  // kept in single precision 0.0019 s later
    // New York's clocks go from 01:59:59 EST (UTC-5) to 03:00:00 EDT (UTC-4)
    // in the spring, and from 01:59:59 EDT back to 01:00:00 EST in the fall.
    const std::int64_t before_change = 131085;  // 01:59:59.96
    const std::int64_t three = 196630;          // 03:00:00.00
    const std::int64_t one = 65543;             // 01:00:00.00
    const std::int64_t est = -5 * 3600, edt = -4 * 3600;
    const TimedBlock cases[] = {
        {{0, 0, 0, 0}, "Time inside main= 0.000", "TIME OF MAIN= 0.00"},
        {{5, 5, 6, 6}, "Time inside main= 0.055", "TIME OF MAIN= 0.05"},
        {{5, 5, 7, 7}, "Time inside main= 0.110", "TIME OF MAIN= 0.11"},
        {{5, 6, 7, 8}, "Time inside main= 0.055", "TIME OF MAIN= 0.16"},
        {{late, late, 1, 1}, "Time inside main= 0.110", "TIME OF MAIN= 0.11"},  // across midnight
        {{rounds_up, rounds_up, rounds_up, rounds_up}, "Time inside main=-0.002", "TIME OF MAIN=-0.00"},
        {{0, 0, 1821, 1821}, "Time inside main=%100.019", "TIME OF MAIN=%100.02"},
        {{before_change, before_change, three, three},
         "Time inside main= 0.092",
         "TIME OF MAIN= 0.09",
         {est, est, edt, edt}},  // into daylight-saving time
        {{before_change, before_change, one, one},
         "Time inside main= 0.073",
         "TIME OF MAIN= 0.07",
         {edt, edt, est, est}},  // out of it
        {{before_change, three, three + 1, three + 1},
         "Time inside main= 0.055",
         "TIME OF MAIN= 0.15",
         {est, edt, edt, edt}},  // between the start of the block and of its step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inside);
        Scripted session("12345678\n9ABCDEF0\n\n1\n1\n", FakeClock(c.readings, 0, c.offsets));
        test_prelude_main_coda(session.state, session.console);
        const auto lines = testsupport::lines_of(session.out.str());
        std::vector<std::string> timing;
        for (const auto& line : lines)
            if (line.find("TIME") != std::string::npos || line.find("Time") != std::string::npos)
                timing.push_back(line);
        ASSERT_EQ(timing.size(), 4u);
        EXPECT_EQ(timing[0], c.inside);
        EXPECT_EQ(timing[1], c.outside);
        // The coda steps find the clock standing at the last reading: zero
        // up to the rounding of the start, of either sign.
        for (std::size_t i : {2u, 3u}) {
            EXPECT_TRUE(timing[i] == "Time inside main= 0.000" || timing[i] == "Time inside main=-0.000" ||
                        timing[i] == "Time inside main=-0.002")
                << timing[i];
        }
    }
}

// Replies from a list; counts the step time lines instead of keeping them.
class CountingIo final : public platform::ConsoleSide {
public:
    explicit CountingIo(std::vector<std::string> replies) : replies_(std::move(replies)) {}
    void write(std::string_view text) override
    {
        if (text == "Time inside main=") ++steps;
        tail.append(text);
        if (tail.size() > 4096) tail.erase(0, tail.size() - 2048);
    }
    void flush() override {}
    std::optional<std::string> read_line() override
    {
        if (next_ == replies_.size()) return std::nullopt;
        return replies_[next_++];
    }
    std::error_code read_failure() const override { return {}; }
    std::error_code write_failure() const override { return {}; }

    int steps = 0;
    std::string tail;

private:
    std::vector<std::string> replies_;
    std::size_t next_ = 0;
};

TEST(RepeatedBlocks, TheLargestCountRunsExactlyThatManyBlocks)
{
    CountingIo io({"5", "12345678", "9ABCDEF0", "", "01020304", "32767", "6"});
    FakeClock clock;
    Console console(io, clock, ConsoleSettings{});
    ProgramState state;
    std::ostringstream err;
    EXPECT_EQ(run_quorrel(state, console, err), 0);
    EXPECT_EQ(io.steps, 32767 + 2);

    maa::State st;
    maa::DiscardTrace quiet;
    maa::open_message(st, 0x12345678, 0x9ABCDEF0, quiet);
    for (int i = 0; i < 32767; ++i) maa::mainloop2(st, 0x01020304);
    maa::mainloop2(st, st.s);
    maa::mainloop2(st, st.t);
    EXPECT_EQ(word_value(state.cell, base::z), st.x ^ st.y);
}

// A based count keeps its lower 16 bits as a signed number, so it never
// overflows: the blocks run are those of that number.
TEST(RepeatedBlocks, ABasedCountRunsTheBlocksOfItsLower16Bits)
{
    const struct {
        const char* reply;
        int blocks;  // 0 for a count of 0 or below
    } cases[] = {
        {"&H10005", 5}, {"&B101", 5},  {"&O7", 7},     {"&H20003", 3},
        {"&HFFFF", 0},  {"&H8005", 0}, {"&H10000", 0}, {"&B10000000000000011", 3},
    };
    for (const auto& c : cases) {
        CountingIo io({"5", "12345678", "9ABCDEF0", "", "01020304", c.reply, "6"});
        FakeClock clock;
        Console console(io, clock, ConsoleSettings{});
        ProgramState state;
        std::ostringstream err;
        EXPECT_EQ(run_quorrel(state, console, err), 0) << c.reply;
        EXPECT_EQ(io.steps, c.blocks + 2) << c.reply;

        maa::State st;
        maa::DiscardTrace quiet;
        maa::open_message(st, 0x12345678, 0x9ABCDEF0, quiet);
        for (int i = 0; i < c.blocks; ++i) maa::mainloop2(st, 0x01020304);
        maa::mainloop2(st, st.s);
        maa::mainloop2(st, st.t);
        EXPECT_EQ(word_value(state.cell, base::z), st.x ^ st.y) << c.reply;
    }
}

TEST(ProgramState, WordsOfTest1StayForTheNextDialogue)
{
    Scripted session("1\n12345678\n9ABCDEF0\n6\n");
    EXPECT_EQ(session.run(), 0);
    const Cells& cell = session.state.cell;
    EXPECT_EQ(word_value(cell, base::x), 0x2468ACF0u);  // rotated in place
    EXPECT_EQ(word_value(cell, base::y), 0x9ABCDEF0u);
    EXPECT_EQ(word_value(cell, base::res), 0x88888888u);  // the XOR
    EXPECT_EQ(word_value(cell, base::l), 0x242D2080u);
    EXPECT_EQ(word_value(cell, base::u), 0u);  // what mul2a left
    EXPECT_EQ(word_value(cell, base::k1), 0x12345678u);
    EXPECT_EQ(word_value(cell, base::pat), 0u);
    EXPECT_EQ(word_value(cell, base::carry), 0u);
    EXPECT_EQ(session.state.answer, 6);
}

TEST(ProgramState, Test4KeepsWhatItDoesNotSet)
{
    // Test 1 leaves res = X xor Y; test 4 leaves it alone, ends with M = T
    // and keeps its coda reply in answer.
    Scripted session("1\n0000FFFF\n00000F0F\n4\n12345678\n9ABCDEF0\n\n55555555\n2\n6\n");
    EXPECT_EQ(session.run(), 0);
    const Cells& cell = session.state.cell;
    EXPECT_EQ(word_value(cell, base::res), 0x0000F0F0u);
    EXPECT_EQ(word_value(cell, base::m), word_value(cell, base::t));
    EXPECT_EQ(word_value(cell, base::z), word_value(cell, base::x) ^ word_value(cell, base::y));
    EXPECT_EQ(word_value(cell, base::d), 0x7DFEFBFFu);
    EXPECT_EQ(session.state.answer, 6);  // the menu reused it after the coda reply
}

}  // namespace

// The scripted console: numbers from lines (echoed), keys from whole lines
// (not echoed), bad text, end of input, and reads and writes that fail.
#include <gtest/gtest.h>

#include <exception>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <type_traits>

#include "testsupport/session_faults.h"
#include "testsupport/transcripts.h"
#include "vantrel/dialogues.h"
#include "vantrel/script_side.h"
#include "vantrel/test/scripted_clock.h"

namespace {

struct Scripted {
    std::istringstream in;
    std::ostringstream out;
    vantrel::ScriptSide side{in, out};
    vantrel::Console con{side, {.echo_lines = true}};
    explicit Scripted(const std::string& input) : in(input) {}
};

TEST(ScriptConsole, NumbersOfOneLineAnswerSeveralReadsAndTheLineIsEchoedOnce)
{
    Scripted s("1 12345678 9abcdef0\n");
    EXPECT_EQ(s.con.read_dec16(""), 1);
    EXPECT_EQ(s.con.read_hex32("X?\n"), 0x12345678u);
    EXPECT_EQ(s.con.read_hex32("Y?\n"), 0x9ABCDEF0u);
    EXPECT_EQ(s.out.str(), "1 12345678 9abcdef0\nX?\nY?\n");
}

TEST(ScriptConsole, BlankLinesBeforeANumberAreSkippedAndEchoed)
{
    Scripted s("\n   \n 2A\n");
    EXPECT_EQ(s.con.read_hex32("P?\n"), 0x2Au);
    EXPECT_EQ(s.out.str(), "P?\n\n   \n 2A\n");
}

TEST(ScriptConsole, AKeyTakesTheNextWholeLineNotTheRestOfALine)
{
    Scripted s("3 7\n1xyz\n\nq\n");
    EXPECT_EQ(s.con.read_dec16(""), 3);
    EXPECT_EQ(s.con.read_key(), '1');                 // not the " 7" left on the first line
    EXPECT_EQ(s.con.read_key(), vantrel::enter_key);  // an empty line is Enter
    EXPECT_EQ(s.con.read_dec16(""), 7);               // the rest of the first line
    EXPECT_EQ(s.con.read_key(), 'q');
    EXPECT_EQ(s.out.str(), "3 7\n");  // key lines are not echoed
}

TEST(ScriptConsole, BadTextDropsTheRestOfItsLineAndAsksAgain)
{
    Scripted s("12 zz 34\n56\n");
    EXPECT_EQ(s.con.read_hex32("A?\n"), 0x12u);
    EXPECT_EQ(s.con.read_hex32("B?\n"), 0x56u);
    EXPECT_EQ(s.out.str(), "A?\n12 zz 34\nB?\n"
                           "Expected a hexadecimal number (lower 32 bits kept), try again\n"
                           "B?\n56\n");
}

TEST(ScriptConsole, BadMenuChoiceHasNoPromptToRepeat)
{
    Scripted s("x\n99999\n-2\n");
    EXPECT_EQ(s.con.read_dec16(""), -2);
    EXPECT_EQ(s.out.str(), "x\nExpected a decimal number from -32768 to 32767, try again\n"
                           "99999\nExpected a decimal number from -32768 to 32767, try again\n"
                           "-2\n");
}

TEST(ScriptConsole, TheTraceReadKeepsTheLowerSixteenBits)
{
    Scripted s("12345\n");
    maa::TraceSink& sink = s.con;
    EXPECT_EQ(sink.read_hex16("Enter P (2 hex): \n"), 0x2345u);
    EXPECT_EQ(s.out.str(), "Enter P (2 hex): \n12345\n");
}

TEST(ScriptConsole, ALastLineWithoutLineEndStillCounts)
{
    Scripted s("5");
    EXPECT_EQ(s.con.read_dec16(""), 5);
    EXPECT_EQ(s.out.str(), "5\n");
}

// No catch of std::exception in a dialogue can take the end of the program.
static_assert(!std::is_base_of_v<std::exception, vantrel::ProgramEnd>);

// The status of the ProgramEnd that `read` throws; nothing if it throws none.
template <class Read>
std::optional<vantrel::ExitStatus> end_status(Read read)
{
    try {
        read();
    } catch (const vantrel::ProgramEnd& end) {
        return end.status;
    }
    return std::nullopt;
}

TEST(ScriptConsole, EndOfInputAtANumberOrAKeyEndsTheProgram)
{
    Scripted number("  \n");
    EXPECT_EQ(end_status([&] { number.con.read_hex32("X?\n"); }), vantrel::ExitStatus::end_of_input);
    Scripted key("");
    EXPECT_EQ(end_status([&] { key.con.read_key(); }), vantrel::ExitStatus::end_of_input);
    Scripted after_bad("zz\n");
    EXPECT_EQ(end_status([&] { after_bad.con.read_dec16(""); }), vantrel::ExitStatus::end_of_input);
}

// A whole scripted session on the given streams.
int run_session(std::istream& in, std::ostream& out, std::ostream& err)
{
    vantrel::ScriptSide side(in, out);
    vantrel::Console con(side, {.echo_lines = true});
    UnusedClock clock;
    vantrel::ProgramState state;
    return vantrel::run_vantrel(state, con, clock, err);
}

TEST(ScriptConsole, EverythingPrintedIsOutBeforeEachRead)
{
    testsupport::check_output_out_before_each_read("\n1\n12345678\n9ABCDEF0\n\n2\n1 2\n0\n\n6\n", 10,
                                                   "Enter P (2 hex)", run_session);
}

TEST(ScriptConsole, AFailedWriteEndsTheProgramAtOnceWithStatus3)
{
    // Test 5 showing 32767 blocks, then quit: far more output than any buffer.
    testsupport::check_failed_writes("vantrel", {.quit = "\n6\n", .many_blocks = "\n5\n1 2\n3\n32767\n1\n\n\n6\n"},
                                     run_session);
}

TEST(ScriptConsole, AFailedReadIsNoEndOfInput)
{
    // At the first key (the screen that the end of the input shows there),
    // and at X of test 1.
    const testsupport::Transcript at_first_key =
        testsupport::read_transcript(VANTREL_TRANSCRIPTS, "eof_at_first_key");
    testsupport::check_failed_reads("vantrel",
                                    {.first = {at_first_key.input, at_first_key.screen},
                                     .word = {"\n1\n", " Enter X (8 hex): \n"},
                                     .amid_word = {"\n1\n12345", " Enter X (8 hex): \n"}},
                                    run_session);
}

}  // namespace

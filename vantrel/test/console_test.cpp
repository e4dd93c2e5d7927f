// The scripted console: numbers from lines (echoed), keys from whole lines
// (not echoed), bad text, end of input, and reads and writes that fail.
#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <istream>
#include <ostream>
#include <sstream>
#include <system_error>
#include <type_traits>

#include "scripted_clock.h"
#include "testsupport/failing_streambuf.h"
#include "testsupport/held_output.h"
#include "vantrel/dialogues.h"
#include "vantrel/script_console.h"

namespace {

struct Scripted {
    std::istringstream in;
    std::ostringstream out;
    vantrel::ScriptConsole con{in, out};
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
    EXPECT_EQ(s.con.read_key(), '1');           // not the " 7" left on the first line
    EXPECT_EQ(s.con.read_key(), vantrel::enter_key);  // an empty line is Enter
    EXPECT_EQ(s.con.read_dec16(""), 7);         // the rest of the first line
    EXPECT_EQ(s.con.read_key(), 'q');
    EXPECT_EQ(s.out.str(), "3 7\n");            // key lines are not echoed
}

TEST(ScriptConsole, BadTextDropsTheRestOfItsLineAndAsksAgain)
{
    Scripted s("12 zz 34\n56\n");
    EXPECT_EQ(s.con.read_hex32("A?\n"), 0x12u);
    EXPECT_EQ(s.con.read_hex32("B?\n"), 0x56u);
    EXPECT_EQ(s.out.str(),
              "A?\n12 zz 34\nB?\n"
              "Expected a hexadecimal number (up to 8 digits), try again\n"
              "B?\n56\n");
}

TEST(ScriptConsole, BadMenuChoiceHasNoPromptToRepeat)
{
    Scripted s("x\n99999\n-2\n");
    EXPECT_EQ(s.con.read_dec16(""), -2);
    EXPECT_EQ(s.out.str(),
              "x\nExpected a decimal number from -32768 to 32767, try again\n"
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

TEST(ScriptConsole, EverythingPrintedIsOutBeforeEachRead)
{
    testsupport::HeldOutput out;
    testsupport::LineByLineInput in("\n1\n12345678\n9ABCDEF0\n\n2\n1 2\n0\n\n6\n", out);
    std::istream in_stream(&in);
    std::ostream out_stream(&out);
    vantrel::ScriptConsole con(in_stream, out_stream);
    UnusedClock clock;
    std::ostringstream err;
    EXPECT_EQ(vantrel::run_vantrel(con, clock, err), 0);
    EXPECT_EQ(in.reads(), 10);
    EXPECT_EQ(in.reads_with_output_held(), 0);
    EXPECT_FALSE(out.holding()) << "the end leaves output held back";
    EXPECT_NE(out.shown().find("Enter P (2 hex)"), std::string::npos);
}

// A whole session on streams whose buffers fail.
struct FailingSession {
    testsupport::FailingStreambuf in;
    testsupport::FailingStreambuf out;
    std::ostringstream err{};
    int status = -1;

    void run()
    {
        std::istream in_stream(&in);
        std::ostream out_stream(&out);
        vantrel::ScriptConsole con(in_stream, out_stream);
        UnusedClock clock;
        status = vantrel::run_vantrel(con, clock, err);
    }
};

using How = testsupport::FailingStreambuf::How;

std::error_code system_error(std::errc e) { return std::make_error_code(e); }

// Test 5 showing 32767 blocks, then quit: far more output than any buffer.
const std::string many_blocks = "\n5\n1 2\n3\n32767\n1\n\n\n6\n";

struct FailedWrite {
    const char* name;
    std::string session;
    std::size_t room;
    How how;
    std::error_code error;
    const char* note;
};

TEST(ScriptConsole, AFailedWriteEndsTheProgramAtOnceWithStatus3)
{
    const FailedWrite cases[] = {
        {"disk full at the first prompt", "\n6\n", 0, How::system_error, system_error(std::errc::no_space_on_device),
         "vantrel: write error: No space left on device\n"},
        {"pipe closed amid 32767 blocks", many_blocks, 5000, How::system_error, system_error(std::errc::broken_pipe),
         "vantrel: write error: Broken pipe\n"},
        {"a short write", many_blocks, 100, How::quietly, {}, "vantrel: write error: Input/output error\n"},
    };
    for (const FailedWrite& c : cases) {
        SCOPED_TRACE(c.name);
        FailingSession s{{c.session, 0, How::quietly}, {"", c.room, c.how, c.error}};
        s.run();
        EXPECT_EQ(s.status, 3);
        EXPECT_EQ(s.err.str(), c.note);
        EXPECT_EQ(s.out.written().size(), c.room);
        EXPECT_EQ(s.out.writes_after_failure(), 0) << "output went on after the failure";
    }
}

struct FailedRead {
    const char* name;
    std::string input;  // what is read before the failure
    How how;
    std::error_code error;
    int status;
    const char* note;
};

TEST(ScriptConsole, AFailedReadIsNoEndOfInput)
{
    const FailedRead cases[] = {
        {"at the first key", "", How::system_error, system_error(std::errc::is_a_directory), 3,
         "vantrel: error reading input: Is a directory\n"},
        {"at a number", "\n1\n", How::system_error, system_error(std::errc::io_error), 3,
         "vantrel: error reading input: Input/output error\n"},
        {"amid a line", "\n1\n12345", How::system_error, system_error(std::errc::io_error), 3,
         "vantrel: error reading input: Input/output error\n"},
        {"memory runs out", "\n1\n", How::bad_alloc, {}, 3, "vantrel: error reading input: Cannot allocate memory\n"},
        {"the input ends", "\n1\n", How::quietly, {}, 1, "vantrel: end of input\n"},
    };
    for (const FailedRead& c : cases) {
        SCOPED_TRACE(c.name);
        FailingSession s{{c.input, 0, c.how, c.error}, {"", 1 << 20, How::quietly}};
        s.run();
        EXPECT_EQ(s.status, c.status);
        EXPECT_EQ(s.err.str(), c.note);
        // What was printed is out before the note: the last prompt.
        const std::string& out = s.out.written();
        const std::string last_prompt = c.input.empty() ? " Press a key for menu\n" : " Enter X (8 hex): \n";
        ASSERT_GE(out.size(), last_prompt.size());
        EXPECT_EQ(out.substr(out.size() - last_prompt.size()), last_prompt);
    }
}

}  // namespace

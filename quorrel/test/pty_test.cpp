// The built program on a pseudo-terminal, typed into as an operator would:
// each reply once the program blocks reading it. Screen codes only for a
// terminal type that takes them, the end of input kept once seen, and a
// terminal left non-blocking waited for.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <termios.h>

#include "quorrel/test/terminfo_entry.h"
#include "testsupport/input_wait.h"
#include "testsupport/program_command.h"
#include "testsupport/pty_session.h"
#include "testsupport/run_program.h"
#include "testsupport/text.h"

namespace {

using testsupport::PtySession;
using testsupport::PtyStart;
using namespace std::chrono_literals;

// The terminal type of the sessions, as a terminal emulator sets it: one
// that takes the screen codes.
const testsupport::EnvironmentVariable xterm{"TERM", "xterm"};

// Types each reply when the program waits for it; every read is of a
// whole line, in the terminal's own settings.
class Operator {
public:
    explicit Operator(const PtyStart& start = {.environment = {xterm}}) : s(QUORREL_PATH, start), input_(s) {}

    // Waits until the program waits for a line.
    void await()
    {
        EXPECT_TRUE(input_.wait()) << "the program does not read:\n" << s.output();
        EXPECT_NE(s.attributes().c_lflag & ICANON, 0u) << "expected a line read";
    }

    void line(std::string_view text)
    {
        await();
        s.type(std::string(text) + "\r");
    }

    PtySession s;

private:
    testsupport::InputWaiter input_;
};

int exit_code(PtySession& session)
{
    const auto status = session.wait_status();
    EXPECT_TRUE(status.has_value()) << "the program did not end";
    if (!status || !WIFEXITED(*status)) return -1;
    return WEXITSTATUS(*status);
}

// Half the spacing of single-precision values near the present time of day
// in seconds: how far a start reading kept in a float can be from the tick.
// Taken for the latest second of the day, so that it holds at any hour.
double start_rounding_now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const float seconds = static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + 1);
    return (static_cast<double>(std::nextafter(seconds, 1e6f)) - static_cast<double>(seconds)) / 2;
}

// Whether a printed time is a whole number of clock ticks, within `slack`.
bool whole_ticks(double seconds, double slack)
{
    constexpr double tick = 0.05492549321979919;
    const double ticks = std::round(seconds / tick);
    return ticks >= 0 && std::fabs(seconds - ticks * tick) <= slack + 1e-9;
}

std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(OnATerminal, SmallFunctionsThenQuit)
{
    Operator op;
    PtySession& session = op.s;
    const termios before = session.attributes();
    op.line("1");
    op.line("12345678");
    op.line("9ABCDEF0");
    op.line("6");
    ASSERT_TRUE(session.wait_for("PRESS RETURN\n"));
    EXPECT_EQ(exit_code(session), 0);

    const std::string screen = session.output();
    // Text mode and one clearing of the screen, then the menu.
    EXPECT_EQ(screen.rfind("\x1b[0m\x1b[H\x1b[2J1 TEST SMALL FUNCTIONS (TABLES 1,2)\n", 0), 0u);
    EXPECT_EQ(count_of(screen, "\x1b[2J"), 1u);
    // Each reply shows once: the terminal's echo, none from the program.
    EXPECT_EQ(count_of(screen, "12345678"), 1u);
    EXPECT_TRUE(testsupport::in_order(
        screen, {"SELECT BY NUMBER 1\n", "X? 12345678\nY? 9ABCDEF0\nSUM=AC F1 35 68 \nCARRY=00 00 00 00 \n",
                 "CYC=24 68 AC F0 \n1 TEST SMALL FUNCTIONS (TABLES 1,2)\n", "SELECT BY NUMBER 6\nPRESS RETURN\n"}))
        << screen;
    EXPECT_TRUE(testsupport::same_settings(before, session.attributes()));
}

TEST(OnATerminal, OverflowReportEndsTheProgram)
{
    Operator op;
    op.line("70000");
    ASSERT_TRUE(op.s.wait_for("70000\nOverflow\n"));
    EXPECT_EQ(exit_code(op.s), 2);
    EXPECT_NE(op.s.output().find("SELECT BY NUMBER 70000\nOverflow\n"), std::string::npos);
}

TEST(OnATerminal, EndOfInputEndsTheProgram)
{
    Operator op;
    op.await();
    op.s.type("\x04");  // Ctrl-D on an empty line
    ASSERT_TRUE(op.s.wait_for("\nquorrel: end of input\n"));
    EXPECT_EQ(exit_code(op.s), 1);
    // The line of the prompt is ended before the note.
    EXPECT_NE(op.s.output().find("SELECT BY NUMBER \nquorrel: end of input\n"), std::string::npos);
}

TEST(OnATerminal, AFailedWriteEndsTheProgramWithStatus3)
{
    // Input on the terminal, output to /dev/full.
    const testsupport::ScratchFile script(
        "quorrel_to_dev_full", "#!/bin/sh\nexec " + testsupport::shell_command(QUORREL_PATH) + " > /dev/full\n",
        true);
    PtySession session(script.path());
    EXPECT_EQ(exit_code(session), 3);
    EXPECT_EQ(session.output(), "quorrel: write error: No space left on device\n");
}

TEST(OnATerminal, TimedBlocksAndCoda)
{
    const double slack_at_start = start_rounding_now();
    Operator op;
    PtySession& session = op.s;
    op.line("4");
    op.line("12345678");
    op.line("9ABCDEF0");
    op.line("");  // the standard constants
    op.line("11111111");
    op.line("1");  // the coda
    op.line("6");
    ASSERT_TRUE(session.wait_for("PRESS RETURN\n"));
    EXPECT_EQ(exit_code(session), 0);

    const std::string screen = session.output();
    EXPECT_TRUE(testsupport::in_order(
        screen, {"SELECT BY NUMBER 4\n", "J? 12345678\n", "K? 9ABCDEF0\n", "PAT= 1 \nQ=00 00 00 01 \n",
                 "PRESS 1 FOR SPECIAL ABCD ELSE RET FOR STANDARD SET", "MESSAGE? 11111111\n",
                 "PRESS 1 FOR CODA ELSE RET FOR MORE MESSAGE", "Z=", "SELECT BY NUMBER 6\nPRESS RETURN\n"}))
        << screen;
    // The real clock shows a whole number of ticks, give or take the
    // rounding of the single-precision start reading at this time of day.
    const std::regex block("MESSAGE=11 11 11 11 \nTime inside main= *(-?[0-9]+\\.[0-9]{3})\nX=32 4B 01 C0 \n"
                           "Y=80 68 FE 71 \nTIME OF MAIN= *(-?[0-9]+\\.[0-9]{2})\n");
    std::smatch times;
    ASSERT_TRUE(std::regex_search(screen, times, block)) << screen;
    const double slack = std::max(slack_at_start, start_rounding_now());
    EXPECT_TRUE(whole_ticks(std::stod(times[1]), slack + 0.0005)) << "Time inside main=" << times[1];
    EXPECT_TRUE(whole_ticks(std::stod(times[2]), slack + 0.005)) << "TIME OF MAIN=" << times[2];
    EXPECT_NE(screen.find("Z=B9 68 8E 89 \n"), std::string::npos);
}

const std::string menu = "1 TEST SMALL FUNCTIONS (TABLES 1,2)\n2 TEST PRELUDE (TABLE 3)\n3 TEST MAIN (TABLE 4)\n"
                         "4 TEST PRELUDE+MAIN+CODA (TABLE 5)\n5 TEST REPEATED MESSAGE BLOCKS (TABLE 6)\n6 QUIT\n";

TEST(OnATerminal, ScreenCodesOnlyForATerminalTypeThatTakesThem)
{
    using quorrel_test::EntryFormat;
    const quorrel_test::TerminfoFolder folder;
    folder.add("n", "noclear", quorrel_test::terminfo_entry(EntryFormat::legacy, 30, quorrel_test::no_string));
    folder.add("w", "withclear", quorrel_test::terminfo_entry(EntryFormat::extended, 6, 0));
    const testsupport::EnvironmentVariable terminfo{"TERMINFO", folder.path()};
    const struct {
        const char* what;
        std::vector<testsupport::EnvironmentVariable> environment;
        bool codes;
    } cases[] = {
        {"TERM unset", {{"TERM", std::nullopt}}, false},
        {"TERM empty", {{"TERM", ""}}, false},
        {"TERM=dumb", {{"TERM", "dumb"}}, false},
        {"a type whose entry has no clear-screen", {{"TERM", "noclear"}, terminfo}, false},
        {"a type with no entry", {{"TERM", "no-such-terminal"}}, false},
        {"TERM=xterm", {xterm}, true},
        {"TERM=linux", {{"TERM", "linux"}}, true},
        {"a type of $TERMINFO with clear-screen", {{"TERM", "withclear"}, terminfo}, true},
    };
    const std::string codes = "\x1b[0m\x1b[H\x1b[2J";
    const std::string screen = menu + "SELECT BY NUMBER 6\nPRESS RETURN\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Operator op({.environment = c.environment});
        op.line("6");
        EXPECT_EQ(exit_code(op.s), 0);
        // Nothing else of the screen differs.
        EXPECT_EQ(op.s.output(), c.codes ? codes + screen : screen);
    }
}

TEST(OnATerminal, TheEndOfInputStaysOnceSeen)
{
    // "1" at the menu, sent by Ctrl-D without a line end, then Ctrl-D: the
    // end of input. The "1" runs test 1, whose first read finds the end.
    Operator op;
    op.await();
    op.s.type("1\x04");
    op.await();
    op.s.type("\x04");
    const auto status = op.s.wait_status(3s);
    ASSERT_TRUE(status.has_value()) << "the program waits after the end of input:\n" << op.s.output();
    ASSERT_TRUE(WIFEXITED(*status)) << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_TRUE(testsupport::in_order(op.s.output(), {"SELECT BY NUMBER 1", "X? \nquorrel: end of input\n"}))
        << op.s.output();
}

TEST(OnATerminal, ATerminalLeftNonBlockingIsWaitedFor)
{
    PtySession s(QUORREL_PATH, {.environment = {xterm}, .nonblocking = true});
    const std::pair<const char*, const char*> replies[] = {
        {"SELECT BY NUMBER ", "1"}, {"X? ", "12345678"}, {"Y? ", "9ABCDEF0"}, {"SELECT BY NUMBER ", "6"}};
    for (const auto& [prompt, reply] : replies) {
        ASSERT_TRUE(s.wait_for(prompt)) << s.output();
        std::this_thread::sleep_for(50ms);  // the program finds no input yet
        s.type(std::string(reply) + "\r");
    }
    EXPECT_EQ(exit_code(s), 0) << s.output();
    EXPECT_TRUE(testsupport::in_order(s.output(), {"X? 12345678\nY? 9ABCDEF0\nSUM=AC F1 35 68 \n", "PRESS RETURN\n"}))
        << s.output();
}

// The values a screen shows ("SUM=AC F1 35 68 "), in order, each without
// the prompts before it on its line (which a paste leaves there: the
// terminal has shown the replies already).
std::vector<std::string> value_lines(const std::string& screen)
{
    std::vector<std::string> values;
    for (const std::string& line : testsupport::lines_of(screen)) {
        if (line.find('=') == std::string::npos) continue;
        const auto after_prompts = line.rfind("? ");
        values.push_back(after_prompts == std::string::npos ? line : line.substr(after_prompts + 2));
    }
    return values;
}

TEST(OnATerminal, APastedSessionGivesThePipedValues)
{
    // Every reply at once at the first prompt, as a paste sends them.
    Operator op;
    op.await();
    op.s.type("1\r12345678\r9ABCDEF0\r2\r1\r2\r\r6\r");
    EXPECT_EQ(exit_code(op.s), 0) << op.s.output();
    const testsupport::ProgramRun piped =
        testsupport::run_program(QUORREL_PATH, {.input = "1\n12345678\n9ABCDEF0\n2\n1\n2\n\n6\n"});
    EXPECT_NE(value_lines(piped.out), std::vector<std::string>{});
    EXPECT_EQ(value_lines(op.s.output()), value_lines(piped.out));
}

}  // namespace

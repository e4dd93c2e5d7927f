// vantrel on a pseudo-terminal, typed at as an operator would: the screens
// of the transcripts, keys read raw and never from a typed line's rest, one
// key press for a key that sends a sequence, and the terminal's settings
// put back on every way out and while suspended.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <regex>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>

#include "testsupport/input_wait.h"
#include "testsupport/program_command.h"
#include "testsupport/pty_session.h"
#include "testsupport/run_program.h"
#include "testsupport/text.h"
#include "testsupport/transcripts.h"
#include "vantrel/test/terminal_operator.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::fresh_settings;
using testsupport::PtySession;
using testsupport::Transcript;
using vantrel_test::Operator;
using vantrel_test::raw;

const fs::path transcripts = VANTREL_TRANSCRIPTS;

// Whether the screen ends with a key prompt: " Press a key ..." or
// "Press 1 ...", which a key read follows.
bool ends_at_a_key_prompt(const std::string& screen)
{
    const std::vector<std::string> lines = testsupport::lines_of(screen);
    if (lines.empty()) return false;
    const std::string& last = lines.back();
    const auto first = last.find_first_not_of(' ');
    return first != std::string::npos && last.compare(first, 6, "Press ") == 0;
}

// Which transcripts a terminal can replay. Timed sessions run on a scripted
// clock; the real one gives other figures. A session whose input ends at a
// key read cannot be typed: no key press is the end of input.
enum class OnTerminal { replayable, timed, ends_at_a_key };

OnTerminal on_terminal(const Transcript& t)
{
    if (t.clock) return OnTerminal::timed;
    if (t.status == 1 && ends_at_a_key_prompt(t.screen)) return OnTerminal::ends_at_a_key;
    return OnTerminal::replayable;
}

std::vector<Transcript> transcripts_that(OnTerminal kind)
{
    std::vector<Transcript> chosen;
    for (const Transcript& t : testsupport::find_transcripts(transcripts))
        if (on_terminal(t) == kind) chosen.push_back(t);
    return chosen;
}

class TranscriptOnTerminal : public testing::TestWithParam<Transcript> {};

// Each transcript typed on the terminal gives the same screen: the terminal
// echoes the typed lines as the scripted console does, and keys show nothing.
TEST_P(TranscriptOnTerminal, SameScreen)
{
    const Transcript& t = GetParam();
    const bool ends_input = t.status == 1;
    Operator op;
    op.replay(t);
    std::string expected = t.screen;
    if (ends_input) {
        ASSERT_FALSE(op.await()) << "the input ends at a key read, which no key can type";
        op.s.type("\x04");  // Ctrl-D at the start of a line: end of input
        expected += "vantrel: end of input\n";
    }
    const std::optional<int> status = op.s.wait_status();
    ASSERT_TRUE(status.has_value()) << op.s.output();
    ASSERT_TRUE(WIFEXITED(*status)) << *status;
    EXPECT_EQ(WEXITSTATUS(*status), t.status);
    EXPECT_EQ(op.s.output(), expected);
    EXPECT_TRUE(testsupport::same_settings(op.s.attributes(), fresh_settings()));
}

INSTANTIATE_TEST_SUITE_P(Sessions, TranscriptOnTerminal, testing::ValuesIn(transcripts_that(OnTerminal::replayable)),
                         testsupport::TranscriptName{});

class TranscriptEndingAtAKey : public testing::TestWithParam<Transcript> {};

// The sessions left off the terminal for ending at a key read do: typed,
// they show their screen and the program waits for a key.
TEST_P(TranscriptEndingAtAKey, WaitsForAKeyWhenItsInputIsUsedUp)
{
    const Transcript& t = GetParam();
    Operator op;
    op.replay(t);
    EXPECT_TRUE(op.await()) << "a line read follows: the session can run on a terminal";
    EXPECT_TRUE(op.s.wait_for(t.screen)) << op.s.output();
    EXPECT_EQ(op.s.output(), t.screen);
}

INSTANTIATE_TEST_SUITE_P(Sessions, TranscriptEndingAtAKey,
                         testing::ValuesIn(transcripts_that(OnTerminal::ends_at_a_key)),
                         testsupport::TranscriptName{});

TEST(Terminal, AKeyReadIsRawWithoutEchoAndKeepsSignals)
{
    const termios before = fresh_settings();
    Operator op;
    ASSERT_TRUE(op.await());
    const termios during = op.s.attributes();
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_NE(during.c_lflag & ISIG, 0u);
    // Nothing else is changed.
    termios expected = before;
    expected.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    expected.c_cc[VMIN] = 1;
    expected.c_cc[VTIME] = 0;
    EXPECT_TRUE(testsupport::same_settings(during, expected));
    op.s.type("k");
    // A line read is in the terminal's own settings.
    EXPECT_FALSE(op.await());
    EXPECT_TRUE(testsupport::same_settings(op.s.attributes(), before));
    op.s.type("6\r");
    ASSERT_TRUE(op.s.wait_status().has_value());
}

TEST(Terminal, ALeftoverOfATypedLineDoesNotAnswerAKeyPrompt)
{
    Operator op;
    op.key("k");
    op.line("3 1");  // choice 3, and " 1" left on the line
    ASSERT_TRUE(op.s.wait_for("else <RET> for standard ABCD \n"));
    EXPECT_TRUE(op.await()) << "the key prompt waits for a key";
    op.s.drain(300ms);
    EXPECT_EQ(op.s.output().find("Results are in hexadecimal"), std::string::npos)
        << "the leftover answered the key prompt:\n"
        << op.s.output();
    EXPECT_EQ(op.s.output().find("Enter A (8 hex)"), std::string::npos);
    op.s.type("\r");
    ASSERT_TRUE(op.s.wait_for("Z= 0\n"));
    op.key("k");
    // The leftover is the next number read's: the menu takes choice 1 from it.
    ASSERT_TRUE(op.s.wait_for(" Enter X (8 hex): \n"));
    op.line("0 0");
    op.key("k");
    op.line("6");
    const std::optional<int> status = op.s.wait_status();
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(op.s.output(), testsupport::read_transcript(transcripts, "leftover_answers_the_next_number").screen);
}

TEST(Terminal, ACursorOrFunctionKeyIsOneKeyPress)
{
    Operator op;
    op.key("\x1b[A");  // cursor up at " Press a key for menu"
    ASSERT_TRUE(op.s.wait_for(" 6 Quit to C \n"));
    op.line("3");
    op.key("\x1b[15~");  // F5 at the "Press 1" prompt: not "1", the standard constants
    ASSERT_TRUE(op.s.wait_for("Z= 0\n"));
    op.key("\x1bOP");  // F1
    op.line("6");
    const std::optional<int> status = op.s.wait_status();
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    // No code of those keys reached a number read.
    EXPECT_EQ(op.s.output().find("Expected"), std::string::npos) << op.s.output();
    EXPECT_EQ(op.s.output(), testsupport::read_transcript(transcripts, "test3_first_on_zero_words").screen);
}

// Ends the program with `ending` at the " Press a key for menu" prompt.
void end_at_a_key_prompt(const std::function<void(PtySession&)>& ending, int sig)
{
    const termios before = fresh_settings();
    Operator op;
    ASSERT_TRUE(op.await());
    ASSERT_TRUE(raw(op.s.attributes()));
    ending(op.s);
    const std::optional<int> status = op.s.wait_status();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFSIGNALED(*status)) << "status " << *status;
    EXPECT_EQ(WTERMSIG(*status), sig);
    EXPECT_TRUE(testsupport::same_settings(op.s.attributes(), before));
}

TEST(Terminal, CtrlCAtAKeyPromptRestoresTheSettings)
{
    end_at_a_key_prompt([](PtySession& s) { s.type("\x03"); }, SIGINT);
}

TEST(Terminal, SigtermAtAKeyPromptRestoresTheSettings)
{
    end_at_a_key_prompt([](PtySession& s) { s.send_signal(SIGTERM); }, SIGTERM);
}

TEST(Terminal, HangupAtAKeyPromptRestoresTheSettings)
{
    end_at_a_key_prompt([](PtySession& s) { s.send_signal(SIGHUP); }, SIGHUP);
}

// Every other signal whose default action ends the program and that can be
// caught, sent at a key read.
TEST(Terminal, EveryFatalSignalAtAKeyPromptRestoresTheSettings)
{
    // No core files of the signals that would dump one.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    const int signals[] = {SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT,  SIGBUS,       SIGFPE,       SIGUSR1, SIGSEGV,
                           SIGUSR2, SIGPIPE, SIGALRM,   SIGXCPU,  SIGXFSZ,      SIGVTALRM,    SIGPROF, SIGIO,
                           SIGPWR,  SIGSYS,  SIGSTKFLT, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX - 1, SIGRTMAX};
    for (const int sig : signals) {
        SCOPED_TRACE(strsignal(sig));
        if (testsupport::under_emulator() && sig >= SIGRTMAX - 1) {
            // qemu-user keeps the host's last real-time signals for itself.
            std::cout << "not sent under the emulator, which keeps it for itself: " << strsignal(sig) << '\n';
            continue;
        }
        end_at_a_key_prompt([sig](PtySession& s) { s.send_signal(sig); }, sig);
    }
}

// Waits until the terminal is (or is not) in a key read's raw mode.
bool await_mode(const PtySession& s, bool key_read)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (raw(s.attributes()) != key_read) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A write of a key prompt that ends the program by a signal, with input on
// the terminal and output elsewhere: the prompt goes out before raw mode,
// and the terminal is left as it was.
TEST(Terminal, AKeyPromptWriteThatEndsTheProgramLeavesTheSettings)
{
    const std::string program = testsupport::shell_command(VANTREL_PATH);
    const testsupport::ScratchFile full_file("vantrel_over_size_limit", "");
    const struct {
        const char* what;
        std::string script;
        bool type_keys;  // Enter for the menu, then 7 and Enter
        int sig;
    } cases[] = {
        {"SIGPIPE from a pipe whose reader is gone",
         "{ " + program + "; echo \"vantrel status $?\" >&2; } | head -n 7", true, SIGPIPE},
        {"SIGXFSZ from a file over the size limit",
         "ulimit -f 0; " + program + " > '" + full_file.path() + "'; echo \"vantrel status $?\" >&2", false, SIGXFSZ},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::ScratchFile script("vantrel_prompt_write", "#!/bin/sh\n" + c.script + "\n", true);
        PtySession s(script.path());
        std::optional<int> status;
        if (c.type_keys) {
            ASSERT_TRUE(await_mode(s, true));
            s.type("\r");
            ASSERT_TRUE(await_mode(s, false));
            // Each 7 is refused with a write; the first write after head has
            // gone ends the program. Head takes its time to go on a busy
            // machine or under an emulator, so 7 is typed until then.
            for (int tries = 0; tries < 50 && !status; ++tries) {
                s.type("7\r");
                status = s.wait_status(200ms);
            }
        } else {
            status = s.wait_status();
        }
        ASSERT_TRUE(status.has_value()) << s.output();
        EXPECT_TRUE(s.wait_for("vantrel status " + std::to_string(128 + c.sig) + "\n")) << s.output();
        EXPECT_TRUE(testsupport::same_settings(s.attributes(), fresh_settings()));
    }
}

TEST(Terminal, CtrlCAtALineReadEndsTheProgram)
{
    const termios before = fresh_settings();
    Operator op;
    op.key("k");
    EXPECT_FALSE(op.await());
    op.s.type("\x03");
    const std::optional<int> status = op.s.wait_status();
    ASSERT_TRUE(status && WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), SIGINT);
    EXPECT_TRUE(testsupport::same_settings(op.s.attributes(), before));
}

// Suspends the program at a key or a line read of a job as a shell runs
// it: it stops by SIGTSTP, as other programs do, with the terminal's own
// settings; continued, the read goes on where it was, raw mode back for a key.
// A signal key makes the terminal discard the output not yet read from it,
// so each case reads the screen up to the read before it types one.
struct Suspend {
    const char* name;
    bool at_key;
    std::function<void(PtySession&)> suspend;
    const char* echo;  // what the terminal itself shows of the suspend
};

TEST(Terminal, SuspendStopsBySigtstpWithTheSettingsPutBackAndResumes)
{
    const Suspend cases[] = {
        {"Ctrl-Z at a key read", true, [](PtySession& s) { s.type("\x1a"); }, ""},
        {"SIGTSTP at a key read", true, [](PtySession& s) { s.send_signal(SIGTSTP); }, ""},
        {"Ctrl-Z at a line read", false, [](PtySession& s) { s.type("\x1a"); }, "^Z"},
    };
    const termios before = fresh_settings();
    for (const Suspend& c : cases) {
        SCOPED_TRACE(c.name);
        Operator op(testsupport::Job::stoppable);
        if (!c.at_key) op.key("k");
        ASSERT_EQ(op.await(), c.at_key);
        ASSERT_TRUE(op.s.wait_for(c.at_key ? " Press a key for menu\n" : " 6 Quit to C \n"));
        c.suspend(op.s);
        std::optional<int> status = op.s.wait_status();
        ASSERT_TRUE(status.has_value());
        ASSERT_TRUE(WIFSTOPPED(*status)) << "status " << *status;
        EXPECT_EQ(WSTOPSIG(*status), SIGTSTP);
        EXPECT_TRUE(testsupport::same_settings(op.s.attributes(), before))
            << "the settings are put back while stopped";

        op.s.send_signal(SIGCONT);
        if (c.at_key) {
            // Raw mode comes back, and the key prompt still takes one key.
            const auto deadline = std::chrono::steady_clock::now() + 10s;
            while (!raw(op.s.attributes()) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(1ms);
            ASSERT_TRUE(raw(op.s.attributes()));
            EXPECT_TRUE(op.await());
            op.s.type("k");
            ASSERT_TRUE(op.s.wait_for(" 6 Quit to C \n"));
        }
        op.line("6");
        status = op.s.wait_status();
        ASSERT_TRUE(status && WIFEXITED(*status)) << (status ? *status : -1);
        EXPECT_EQ(WEXITSTATUS(*status), 0);
        std::string screen = testsupport::read_transcript(transcripts, "quit").screen;
        const std::string menu_end = " 6 Quit to C \n";
        screen.insert(screen.find(menu_end) + menu_end.size(), c.echo);
        EXPECT_EQ(op.s.output(), screen);
        EXPECT_TRUE(testsupport::same_settings(op.s.attributes(), before));
    }
}

// In an orphaned process group the system discards the stop of SIGTSTP:
// the program goes on, raw mode back, rather than stopping where no shell
// can continue it.
TEST(Terminal, CtrlZInAnOrphanedGroupDoesNotStopTheProgram)
{
    const termios before = fresh_settings();
    Operator op(testsupport::Job::session_leader);
    ASSERT_TRUE(op.await());
    ASSERT_TRUE(op.s.wait_for(" Press a key for menu\n"));  // Ctrl-Z discards what is unread
    op.s.type("\x1a");
    EXPECT_FALSE(op.s.wait_status(300ms).has_value()) << "the program stopped or ended";
    EXPECT_TRUE(raw(op.s.attributes()));
    op.s.type("k");
    ASSERT_TRUE(op.s.wait_for(" 6 Quit to C \n"));
    op.line("6");
    const std::optional<int> status = op.s.wait_status();
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(op.s.output(), testsupport::read_transcript(transcripts, "quit").screen);
    EXPECT_TRUE(testsupport::same_settings(op.s.attributes(), before));
}

TEST(Terminal, AFailedWriteEndsTheProgramWithStatus3AndTheSettingsPutBack)
{
    const termios before = fresh_settings();
    // Input on the terminal, output to /dev/full.
    const testsupport::ScratchFile script(
        "vantrel_to_dev_full", "#!/bin/sh\nexec " + testsupport::shell_command(VANTREL_PATH) + " > /dev/full\n",
        true);
    PtySession s(script.path());
    const std::optional<int> status = s.wait_status();
    ASSERT_TRUE(status && WIFEXITED(*status)) << (status ? *status : -1);
    EXPECT_EQ(WEXITSTATUS(*status), 3);
    EXPECT_EQ(s.output(), "vantrel: write error: No space left on device\n");
    EXPECT_TRUE(testsupport::same_settings(s.attributes(), before));
}

TEST(Terminal, TimingModeOnTheRealClock)
{
    Operator op;
    op.key("k");
    op.line("5");
    op.line("80018001 80018000");
    op.line("0");
    op.line("1000");
    const auto start = std::chrono::steady_clock::now();
    op.key("\r");
    ASSERT_TRUE(op.s.wait_for("Z= "));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The run starts at a change of second and waits for one whole second
    // after its last one: at least one second, and more on a busy machine.
    EXPECT_GT(waited, 0.9);
    EXPECT_LT(waited, 30.0);
    const std::string out = op.s.output();
    // A thousand steps take microseconds; the counting of clock reads is
    // good to some hundredths of a second, but a run preempted across a
    // change of second counts that second too: below 2 in all.
    std::smatch figures;
    ASSERT_TRUE(std::regex_search(out, figures,
                                  std::regex("\nSeconds in mainloop \\(guesstime\\)= +([0-9]+\\.[0-9]{2})\n"
                                             "Millisecs per message block= +([0-9]+\\.[0-9]{2})\nX= ")))
        << out;
    EXPECT_LT(std::stod(figures[1]), 2.0) << out;
    op.key("k");
    op.line("6");
    ASSERT_TRUE(op.s.wait_status().has_value());
}

// "1" at the menu, sent by Ctrl-D without a line end, then Ctrl-D at the
// start of the next line: the end of input. The "1" runs test 1, whose
// first read finds the end already seen and waits for nothing.
TEST(Terminal, TheEndOfInputStaysOnceSeen)
{
    Operator op;
    op.key("\r");
    EXPECT_FALSE(op.await());
    op.s.type("1\x04");
    EXPECT_FALSE(op.await());
    op.s.type("\x04");
    const std::optional<int> status = op.s.wait_status(3s);
    ASSERT_TRUE(status.has_value()) << "the program waits after the end of input:\n" << op.s.output();
    ASSERT_TRUE(WIFEXITED(*status)) << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_TRUE(
        testsupport::in_order(op.s.output(), {" 6 Quit to C \n1", " Enter X (8 hex): \nvantrel: end of input\n"}))
        << op.s.output();
    EXPECT_TRUE(testsupport::same_settings(op.s.attributes(), fresh_settings()));
}

TEST(Terminal, ATerminalLeftNonBlockingIsWaitedFor)
{
    PtySession s(VANTREL_PATH, {.nonblocking = true});
    ASSERT_TRUE(await_mode(s, true));
    std::this_thread::sleep_for(50ms);  // the key read finds nothing yet
    s.type("\r");
    ASSERT_TRUE(s.wait_for(" 6 Quit to C \n"));
    ASSERT_TRUE(await_mode(s, false));
    std::this_thread::sleep_for(50ms);
    s.type("6\r");
    const std::optional<int> status = s.wait_status();
    ASSERT_TRUE(status && WIFEXITED(*status)) << s.output();
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(s.output(), testsupport::read_transcript(transcripts, "quit").screen);
}

}  // namespace

// The built program against input and output that fail: a failed write or
// read ends it at once with status 3 and the system's words on standard
// error, SIGPIPE keeps its default action, a CR LF script gives the screen
// of its LF form, and a long reply is held about once.
#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <string>

#include <sys/wait.h>

#include "testsupport/run_program.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Output;
using testsupport::RunSetup;

const std::string quit_session = "1\n1\n2\n6\n";
const std::string menu = "1 TEST SMALL FUNCTIONS (TABLES 1,2)\n2 TEST PRELUDE (TABLE 3)\n3 TEST MAIN (TABLE 4)\n"
                         "4 TEST PRELUDE+MAIN+CODA (TABLE 5)\n5 TEST REPEATED MESSAGE BLOCKS (TABLE 6)\n6 QUIT\n";

struct Fault {
    const char* name;
    RunSetup setup;
    std::string out;  // what standard output shows, where it is kept
    const char* note;
};

TEST(IoFaults, AFailedWriteOrReadEndsTheProgramWithStatus3AndTheReason)
{
    const Fault cases[] = {
        {"output to /dev/full", {.input = quit_session, .output = Output::dev_full}, "",
         "quorrel: write error: No space left on device\n"},
        {"output closed, endless input", {.endless_input = true, .output = Output::closed, .timeout = 10s}, "",
         "quorrel: write error: Bad file descriptor\n"},
        {"output unread, SIGPIPE ignored", {.input = quit_session, .output = Output::closed_pipe, .ignore_sigpipe = true},
         "", "quorrel: write error: Broken pipe\n"},
        {"input a directory", {.input_path = "/"}, menu + "SELECT BY NUMBER \n",
         "quorrel: error reading input: Is a directory\n"},
    };
    for (const Fault& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::ProgramRun run = testsupport::run_program(QUORREL_PATH, c.setup);
        EXPECT_FALSE(run.timed_out);
        ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
        EXPECT_EQ(WEXITSTATUS(run.status), 3);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.note);
    }
}

TEST(IoFaults, AnUnreadPipeEndsTheProgramBySigpipe)
{
    const testsupport::ProgramRun run =
        testsupport::run_program(QUORREL_PATH, {.input = quit_session, .output = Output::closed_pipe});
    ASSERT_TRUE(WIFSIGNALED(run.status)) << run.status;
    EXPECT_EQ(WTERMSIG(run.status), SIGPIPE);
    EXPECT_EQ(run.err, "");
}

// The screen with the times of the real clock blanked out.
std::string without_times(const std::string& screen)
{
    return std::regex_replace(screen, std::regex("(Time inside main=|TIME OF MAIN=)[^\n]*"), "$1");
}

TEST(IoFaults, ACrLfScriptGivesTheScreenOfItsLfForm)
{
    // Test 1 on ABC and 0, test 4 with its constants question, one block and
    // the coda, quit: numeric and text replies.
    const std::string lf = "1\nABC\n0\n4\n1\n2\n\n3\n1\n6\n";
    std::string crlf;
    for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const testsupport::ProgramRun with_lf = testsupport::run_program(QUORREL_PATH, {.input = lf});
    const testsupport::ProgramRun with_crlf = testsupport::run_program(QUORREL_PATH, {.input = crlf});
    ASSERT_TRUE(WIFEXITED(with_lf.status) && WEXITSTATUS(with_lf.status) == 0) << with_lf.err;
    EXPECT_NE(with_lf.out.find("SUM=00 00 0A BC \n"), std::string::npos) << with_lf.out;
    EXPECT_NE(with_lf.out.find("Z="), std::string::npos);
    EXPECT_EQ(with_crlf.status, with_lf.status);
    EXPECT_EQ(without_times(with_crlf.out), without_times(with_lf.out));
    EXPECT_EQ(with_crlf.err, "");
}

constexpr int long_line_mb = 32;

// Test 1 with a word X of 32 MB of letters, then Y and quit.
const std::string& long_line_file()
{
    static const testsupport::ScratchFile file("quorrel_long_line", "1\n" + std::string(long_line_mb << 20, 'A') + "\n2\n6\n");
    return file.path();
}

TEST(IoFaults, ALongReplyIsHeldAboutOnce)
{
    if (testsupport::address_sanitizer) GTEST_SKIP() << "memory figures mean nothing under the address sanitizer";
    const testsupport::ProgramRun run = testsupport::run_program(QUORREL_PATH, {.input_path = long_line_file()});
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.err;
    EXPECT_NE(run.out.find("X? AAAA"), std::string::npos);  // the reply is echoed
    EXPECT_LT(run.max_rss_kb, (long_line_mb + 8) << 10);
}

TEST(IoFaults, AReplyTooLargeForMemoryIsAReadError)
{
    if (testsupport::address_sanitizer) GTEST_SKIP() << "the address sanitizer cannot start under a limit on the address space";
    const testsupport::ProgramRun run =
        testsupport::run_program(QUORREL_PATH, {.input_path = long_line_file(), .address_space = 24 << 20});
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), 3);
    EXPECT_EQ(run.err, "quorrel: error reading input: Cannot allocate memory\n");
}

}  // namespace

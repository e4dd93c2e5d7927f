// The built program against input and output that fail: a failed write or
// read ends it at once with status 3 and the system's words on standard
// error, SIGPIPE keeps its default action, a CR LF script gives the screen
// of its LF form, and a long line is held about once.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/wait.h>

#include "testsupport/run_program.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Output;
using testsupport::RunSetup;

const std::string quit_session = "\n1\n1 2\n\n6\n";

struct Fault {
    const char* name;
    RunSetup setup;
    const char* out;  // what standard output shows, where it is kept
    const char* note;
};

TEST(IoFaults, AFailedWriteOrReadEndsTheProgramWithStatus3AndTheReason)
{
    const Fault cases[] = {
        {"output to /dev/full", {.input = quit_session, .output = Output::dev_full}, "",
         "vantrel: write error: No space left on device\n"},
        {"output closed, endless input", {.endless_input = true, .output = Output::closed, .timeout = 10s}, "",
         "vantrel: write error: Bad file descriptor\n"},
        {"output unread, SIGPIPE ignored", {.input = quit_session, .output = Output::closed_pipe, .ignore_sigpipe = true},
         "", "vantrel: write error: Broken pipe\n"},
        {"input a directory", {.input_path = "/"}, " Press a key for menu\n",
         "vantrel: error reading input: Is a directory\n"},
    };
    for (const Fault& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::ProgramRun run = testsupport::run_program(VANTREL_PATH, c.setup);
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
        testsupport::run_program(VANTREL_PATH, {.input = quit_session, .output = Output::closed_pipe});
    ASSERT_TRUE(WIFSIGNALED(run.status)) << run.status;
    EXPECT_EQ(WTERMSIG(run.status), SIGPIPE);
    EXPECT_EQ(run.err, "");
}

TEST(IoFaults, ACrLfScriptGivesTheScreenOfItsLfForm)
{
    // Test 1, test 4 with two blocks and the coda, quit: lines and keys.
    const std::string lf = "\n1\n12345678 9ABCDEF0\n\n4\n1 2\n3\n\n4\n1\n\n6\n";
    std::string crlf;
    for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const testsupport::ProgramRun with_lf = testsupport::run_program(VANTREL_PATH, {.input = lf});
    const testsupport::ProgramRun with_crlf = testsupport::run_program(VANTREL_PATH, {.input = crlf});
    ASSERT_TRUE(WIFEXITED(with_lf.status) && WEXITSTATUS(with_lf.status) == 0) << with_lf.err;
    EXPECT_NE(with_lf.out.find("Z= "), std::string::npos);
    EXPECT_EQ(with_crlf.status, with_lf.status);
    EXPECT_EQ(with_crlf.out, with_lf.out);
    EXPECT_EQ(with_crlf.err, "");
}

constexpr int long_line_mb = 32;

// A menu choice of 32 MB of digits (bad text), then choice 6.
const std::string& long_line_file()
{
    static const testsupport::ScratchFile file("vantrel_long_line", '\n' + std::string(long_line_mb << 20, '1') + "\n6\n");
    return file.path();
}

TEST(IoFaults, ALongLineIsHeldAboutOnce)
{
    if (testsupport::address_sanitizer) GTEST_SKIP() << "memory figures mean nothing under the address sanitizer";
    const testsupport::ProgramRun run = testsupport::run_program(VANTREL_PATH, {.input_path = long_line_file()});
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.err;
    EXPECT_LT(run.max_rss_kb, (long_line_mb + 8) << 10);
}

TEST(IoFaults, ALineTooLargeForMemoryIsAReadError)
{
    if (testsupport::address_sanitizer) GTEST_SKIP() << "the address sanitizer cannot start under a limit on the address space";
    const testsupport::ProgramRun run =
        testsupport::run_program(VANTREL_PATH, {.input_path = long_line_file(), .address_space = 24 << 20});
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), 3);
    EXPECT_EQ(run.err, "vantrel: error reading input: Cannot allocate memory\n");
}

}  // namespace

// The built program against input and output that fail: a failed write or
// read ends it at once with status 3 and the system's words on standard
// error, SIGPIPE keeps its default action, a CR LF script gives the screen
// of its LF form, a long reply is held about once, every session runs on a
// small stack, a non-blocking input is waited for, and the rest of a file
// after the session is left for the next command.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "testsupport/program_faults.h"
#include "testsupport/run_program.h"
#include "testsupport/transcripts.h"

namespace {

const testsupport::BuiltProgram quorrel{QUORREL_PATH, "quorrel"};

const std::string quit_session = "1\n1\n2\n6\n";
// The screen up to the first reply: what the end of the input shows there.
const std::string first_screen =
    testsupport::read_transcript(QUORREL_TEST_DATA "/transcripts", "end_of_input_at_the_menu").screen;

TEST(IoFaults, AFailedWriteOrReadEndsTheProgramWithStatus3AndTheReason)
{
    testsupport::check_io_faults(quorrel, quit_session, first_screen);
}

TEST(IoFaults, AnUnreadPipeEndsTheProgramBySigpipe) { testsupport::check_sigpipe_ends(quorrel, quit_session); }

// The screen with the times of the real clock blanked out.
std::string without_times(const std::string& screen)
{
    return std::regex_replace(screen, std::regex("(Time inside main=|TIME OF MAIN=)[^\n]*"), "$1");
}

TEST(IoFaults, ACrLfScriptGivesTheScreenOfItsLfForm)
{
    // Test 1 on ABC and 0, test 4 with its constants question, one block and
    // the coda, quit: numeric and text replies.
    testsupport::check_crlf_script(quorrel, "1\nABC\n0\n4\n1\n2\n\n3\n1\n6\n", {"SUM=00 00 0A BC \n", "Z="},
                                   without_times);
}

constexpr int long_line_mb = 32;

// Test 1 with a word X of 32 MB of letters, then Y and quit.
const std::string& long_line_file()
{
    static const testsupport::ScratchFile file("quorrel_long_line",
                                               "1\n" + std::string(long_line_mb << 20, 'A') + "\n2\n6\n");
    return file.path();
}

TEST(IoFaults, ALongReplyIsHeldAboutOnce)
{
    // The reply is echoed.
    testsupport::check_long_line_held_once(quorrel, long_line_file(), long_line_mb, {"X? AAAA"});
}

TEST(IoFaults, AReplyTooLargeForMemoryIsAReadError)
{
    testsupport::check_line_too_large_for_memory(quorrel, long_line_file());
}

TEST(IoFaults, ANonBlockingInputThatGetsItsDataLateIsWaitedFor)
{
    testsupport::check_late_nonblocking_input(quorrel, quit_session, without_times);
}

TEST(IoFaults, WhatIsLeftOfAFileIsTheNextCommands)
{
    const std::string long_rest(200000, 'r');
    testsupport::check_rest_of_a_file_left_for_the_next_command(
        quorrel, {
                     {"choice 6", "6\n", "rest\n", 0},
                     {"an overflow", "70000\n", "rest\n", 2},
                     {"a rest longer than a buffer", quit_session, long_rest + "\n", 0},
                     {"the end of the input", "1\n1\n", "", 1},
                 });
}

class OnASmallStack : public testing::TestWithParam<testsupport::RecordedSession> {};

TEST_P(OnASmallStack, EverySessionRuns)
{
    testsupport::check_session_on_a_small_stack(quorrel, GetParam(), without_times);
}

INSTANTIATE_TEST_SUITE_P(Sessions, OnASmallStack,
                         testing::ValuesIn(testsupport::recorded_sessions(QUORREL_TEST_DATA "/transcripts",
                                                                          QUORREL_EXAMPLES)),
                         testsupport::RecordedSessionName{});

}  // namespace

// The built program against input and output that fail: a failed write or
// read ends it at once with status 3 and the system's words on standard
// error, SIGPIPE keeps its default action, a CR LF script gives the screen
// of its LF form, a long line is held about once, every session runs on a
// small stack, a non-blocking input is waited for, and the rest of a file
// after the session is left for the next command.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "testsupport/program_faults.h"
#include "testsupport/run_program.h"
#include "testsupport/transcripts.h"

namespace {

const testsupport::BuiltProgram vantrel{VANTREL_PATH, "vantrel"};

const std::string quit_session = "\n1\n1 2\n\n6\n";

// The screen up to the first key read: what the end of the input shows there.
const std::string first_screen = testsupport::read_transcript(VANTREL_TRANSCRIPTS, "eof_at_first_key").screen;

TEST(IoFaults, AFailedWriteOrReadEndsTheProgramWithStatus3AndTheReason)
{
    testsupport::check_io_faults(vantrel, quit_session, first_screen);
}

TEST(IoFaults, AnUnreadPipeEndsTheProgramBySigpipe) { testsupport::check_sigpipe_ends(vantrel, quit_session); }

TEST(IoFaults, ACrLfScriptGivesTheScreenOfItsLfForm)
{
    // Test 1, test 4 with two blocks and the coda, quit: lines and keys.
    testsupport::check_crlf_script(vantrel, "\n1\n12345678 9ABCDEF0\n\n4\n1 2\n3\n\n4\n1\n\n6\n", {"Z= "});
}

constexpr int long_line_mb = 32;

// A menu choice of 32 MB of digits (bad text), then choice 6.
const std::string& long_line_file()
{
    static const testsupport::ScratchFile file("vantrel_long_line",
                                               '\n' + std::string(long_line_mb << 20, '1') + "\n6\n");
    return file.path();
}

TEST(IoFaults, ALongLineIsHeldAboutOnce)
{
    testsupport::check_long_line_held_once(vantrel, long_line_file(), long_line_mb);
}

TEST(IoFaults, ALineTooLargeForMemoryIsAReadError)
{
    testsupport::check_line_too_large_for_memory(vantrel, long_line_file());
}

TEST(IoFaults, ANonBlockingInputThatGetsItsDataLateIsWaitedFor)
{
    testsupport::check_late_nonblocking_input(vantrel, quit_session);
}

// `lines` lines, for more than one buffer of input.
std::string many_lines(int lines)
{
    std::string text;
    for (int n = 0; n < lines; ++n) text += "line " + std::to_string(n) + " of the rest for the next command\n";
    return text;
}

TEST(IoFaults, WhatIsLeftOfAFileIsTheNextCommands)
{
    testsupport::check_rest_of_a_file_left_for_the_next_command(
        vantrel, {
                     {"choice 6", "\n6\n", "rest\n", 0},
                     {"a key line of many characters, test 1", "any key\n1\n1 2\nkey\n6\n", "rest\n", 0},
                     {"a rest longer than a buffer", quit_session, many_lines(4000), 0},
                     {"the end of the input", "\n1\n1 2\n", "", 1},
                 });
}

// The screen with the figures of a timed run blanked out: the built program
// times on the real clock, the transcripts on a scripted one.
std::string without_timing_figures(const std::string& screen)
{
    return std::regex_replace(
        screen, std::regex("(Seconds in mainloop \\(guesstime\\)=|Millisecs per message block=)[^\n]*"), "$1");
}

class OnASmallStack : public testing::TestWithParam<testsupport::RecordedSession> {};

TEST_P(OnASmallStack, EverySessionRuns)
{
    testsupport::check_session_on_a_small_stack(vantrel, GetParam(), without_timing_figures);
}

INSTANTIATE_TEST_SUITE_P(Sessions, OnASmallStack,
                         testing::ValuesIn(testsupport::recorded_sessions(VANTREL_TRANSCRIPTS, VANTREL_EXAMPLES)),
                         testsupport::RecordedSessionName{});

}  // namespace

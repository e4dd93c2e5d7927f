// The built program against input and output that fail: a failed write or
// read ends it at once with status 3 and the system's words on standard
// error, SIGPIPE keeps its default action, a CR LF script gives the screen
// of its LF form, and a long line is held about once.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/program_faults.h"
#include "testsupport/run_program.h"
#include "testsupport/transcripts.h"

namespace {

const testsupport::BuiltProgram vantrel{VANTREL_PATH, "vantrel"};

const std::string quit_session = "\n1\n1 2\n\n6\n";

// The screen up to the first key read: what the end of the input shows there.
const std::string first_screen = testsupport::Transcript{"eof_at_first_key", VANTREL_TRANSCRIPTS}.screen();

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
    static const testsupport::ScratchFile file("vantrel_long_line", '\n' + std::string(long_line_mb << 20, '1') + "\n6\n");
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

}  // namespace

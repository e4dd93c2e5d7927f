// The note a program leaves on standard error at its end, for each way it
// ends, and the status that its run returns.
#include <gtest/gtest.h>

#include <sstream>
#include <system_error>

#include "platform/program_end.h"

namespace {

using platform::ExitStatus;
using platform::IoFault;
using platform::ProgramEnd;

TEST(EndNote, NamesTheProgramAndSaysWhyItEnded)
{
    const std::error_code full = std::make_error_code(std::errc::no_space_on_device);
    const std::error_code dir = std::make_error_code(std::errc::is_a_directory);
    const struct {
        ProgramEnd end;
        const char* note;
    } cases[] = {
        {{ExitStatus::quit}, ""},
        {{ExitStatus::overflow}, ""},  // the dialogue has said "Overflow" itself
        {{ExitStatus::end_of_input}, "demo: end of input\n"},
        {{ExitStatus::io_error, IoFault::write, full}, "demo: write error: No space left on device\n"},
        {{ExitStatus::io_error, IoFault::read, dir}, "demo: error reading input: Is a directory\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::end_note("demo", c.end), c.note);
}

TEST(RunToEnd, ReturnsTheStatusOfTheEndAndLeavesItsNote)
{
    std::ostringstream quit_err;
    EXPECT_EQ(platform::run_to_end("demo", quit_err, [] {}), 0);
    EXPECT_EQ(quit_err.str(), "");

    std::ostringstream ended_err;
    const auto ended = [] { throw ProgramEnd{ExitStatus::end_of_input}; };
    EXPECT_EQ(platform::run_to_end("demo", ended_err, ended), 1);
    EXPECT_EQ(ended_err.str(), "demo: end of input\n");
}

}  // namespace

// The answer to a program's command line, given its name, usage and
// version: no argument runs the dialogue, --help and --version answer on the
// output with status 0, any other argument is refused with one line and
// status 2, and an answer that cannot be written gives status 3 with the
// system's words.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/command_line.h"
#include "platform/fd_streambuf.h"
#include "testsupport/failing_streambuf.h"

namespace {

// The fields are given by position, in the order that `tool` names them further down. The commands
// are left out, so the usage has the one form with the two options.
const platform::ProgramText demo{"demo", "2.5.1", "More text.\n", "  0  done\n  2  refused\n"};

// The whole of demo's --help, as its user reads it.
constexpr const char* demo_usage = "Usage: demo [--help | --version]\n"
                                   "\n"
                                   "More text.\n"
                                   "\n"
                                   "Options:\n"
                                   "  --help     print this usage and exit\n"
                                   "  --version  print the name and version and exit\n"
                                   "\n"
                                   "Exit status:\n"
                                   "  0  done\n"
                                   "  2  refused\n"
                                   "\n"
                                   "See man demo (package man-db) and /usr/share/doc/maa-console/README.md\n";

// argv as a program is given it: the program's path, then `args`.
std::vector<const char*> argv_of(const std::vector<std::string>& args)
{
    // The pointers lead into the strings of `args`, which must outlive the result and stay
    // unchanged.
    std::vector<const char*> argv{"/usr/bin/demo"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    // The closing null is in the vector but not in the argument count, hence the size minus one in
    // answer(): for {"--help"} the vector has three entries and the count is 2.
    argv.push_back(nullptr);
    return argv;
}

std::optional<int> answer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const std::vector<const char*> argv = argv_of(args);
    return platform::answer_command_line(static_cast<int>(argv.size() - 1), argv.data(), demo, out, err);
}

// An option is answered only when it stands alone. After a leading --help or --version the second
// argument is the one refused, so {"--version", "a", "b"} names a; otherwise it is the first, so
// {"6", "--help"} names 6.
TEST(CommandLine, AnswersHelpVersionAndRefusesAnyOtherArgument)
{
    // Starts with the quote that closes the argument, so each expected text stops right after the
    // argument itself. For the empty argument the two quotes meet: "unexpected argument ''; try".
    const std::string refused = "'; try 'demo --help'\n";
    const struct {
        std::vector<std::string> args;
        // No value means that nothing was answered and the program goes on; 0 means that the
        // answer was given and the program is done.
        std::optional<int> status;
        std::string out;
        std::string err;
    } cases[] = {
        {{}, std::nullopt, "", ""},
        {{"--help"}, 0, demo_usage, ""},
        {{"--version"}, 0, "demo 2.5.1\n", ""},
        {{"x"}, 2, "", "demo: unexpected argument 'x" + refused},
        {{""}, 2, "", "demo: unexpected argument '" + refused},
        {{"-h"}, 2, "", "demo: unexpected argument '-h" + refused},
        {{"--help=yes"}, 2, "", "demo: unexpected argument '--help=yes" + refused},
        {{"--help", "x"}, 2, "", "demo: unexpected argument 'x" + refused},
        {{"--version", "--help"}, 2, "", "demo: unexpected argument '--help" + refused},
        {{"--help", "--help"}, 2, "", "demo: unexpected argument '--help" + refused},
        {{"6", "--help"}, 2, "", "demo: unexpected argument '6" + refused},
        {{"--version", "a", "b"}, 2, "", "demo: unexpected argument 'a" + refused},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        // front() must not be called on an empty vector, so the case without arguments gets a
        // label of its own.
        const std::string shown = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(answer(c.args, out, err), c.status) << shown;
        EXPECT_EQ(out.str(), c.out) << shown;
        EXPECT_EQ(err.str(), c.err) << shown;
    }
}

// Each line of the commands becomes one form. Those after the first are indented by seven blanks,
// the width of "Usage: ", and the form with the options comes last.
TEST(CommandLine, AProgramWithCommandsShowsEachFormAlignedUnderTheFirst)
{
    const platform::ProgramText tool{.name = "tool",
                                     .version = "1",
                                     .about = "About.\n",
                                     .exit_statuses = "  0  done\n",
                                     .commands = "tool make N\ntool test FILE\n"};
    // The first 82 characters end with the about text: 19, 22 and 33 for the three forms, 1 for
    // the blank line and 7 for "About.", line ends counted. A change to any of these texts changes
    // the number.
    EXPECT_EQ(platform::usage_text(tool).substr(0, 82), "Usage: tool make N\n"
                                                        "       tool test FILE\n"
                                                        "       tool [--help | --version]\n"
                                                        "\n"
                                                        "About.\n");
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenIsAWriteError)
{
    const std::string options[] = {"--help", "--version"};
    for (const std::string& option : options) {
        // The system's words when the write set errno; "Input/output error"
        // when the output failed without saying why.
        const int full = open("/dev/full", O_WRONLY);
        // Stops here if the device cannot be opened, as a buffer over -1 would fail with other
        // words than the ones expected below.
        ASSERT_GE(full, 0);
        platform::FdStreambuf full_buf(full);
        testsupport::FailingStreambuf short_buf("", 0, testsupport::FailingStreambuf::How::quietly);
        const struct {
            std::streambuf* buf;
            std::string err;
        } cases[] = {
            {&full_buf, "demo: write error: No space left on device\n"},
            {&short_buf, "demo: write error: Input/output error\n"},
        };
        for (const auto& c : cases) {
            std::ostream out(c.buf);
            std::ostringstream err;
            // The descriptor's buffer holds short texts until a sync, so the 11 characters of the
            // version meet the full device only if the call flushes before it returns. Without
            // that flush there would be no error to report.
            EXPECT_EQ(answer({option}, out, err), 3) << option;
            EXPECT_EQ(err.str(), c.err) << option;
        }
        close(full);
    }
}

}  // namespace

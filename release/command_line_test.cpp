// The command line of both built programs: --help and --version answer on
// standard output with status 0, anything else is refused with one line on
// standard error and status 2, and neither starts the dialogue (whose end of
// input on an empty standard input would show as status 1).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "testsupport/run_program.h"

namespace {

struct Outcome {
    int status = -1;  // the exit status, or -1 if the program did not exit
    std::string out;
    std::string err;
};

// Runs the program with the arguments, standard input empty, and collects
// what it writes on standard output and standard error.
Outcome run(const std::string& path, const std::vector<std::string>& args,
            testsupport::Output output = testsupport::Output::pipe)
{
    testsupport::RunSetup setup;
    setup.args = args;
    setup.output = output;
    const testsupport::ProgramRun r = testsupport::run_program(path, setup);
    return {r.exit_code(), r.out, r.err};
}

struct Program {
    const char* name;
    const char* path;
};

// Names the program in the test's name.
void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

const Program programs[] = {{"vantrel", VANTREL_PATH}, {"quorrel", QUORREL_PATH}};

class CommandLine : public ::testing::TestWithParam<Program> {};

TEST_P(CommandLine, HelpIsAShortUsageOnStandardOutput)
{
    const Program& p = GetParam();
    const Outcome o = run(p.path, {"--help"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out.rfind(std::string("Usage: ") + p.name + " [--help | --version]\n", 0), 0u)
        << o.out;
    // What a user looks for in it: that it is interactive, how to script it,
    // the exit statuses, the manual and the installed README.
    const std::string parts[] = {"interactive", "standard input", "Exit status:\n  0  ",
                                 "\n  1  ",      "\n  2  ",          std::string("man ") + p.name,
                                 "/usr/share/doc/maa-console/README.md"};
    for (const std::string& part : parts)
        EXPECT_NE(o.out.find(part), std::string::npos) << "no '" << part << "' in\n" << o.out;
    // A usage that is short: it fits on one screen, in 80 columns.
    int lines = 0;
    std::size_t start = 0;
    while (start < o.out.size()) {
        const std::size_t end = o.out.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "the usage does not end in a line end";
        EXPECT_LE(end - start, 80u) << o.out.substr(start, end - start);
        start = end + 1;
        ++lines;
    }
    EXPECT_LE(lines, 30);
}

TEST_P(CommandLine, VersionIsTheNameAndTheProjectVersion)
{
    const Program& p = GetParam();
    const Outcome o = run(p.path, {"--version"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, std::string(p.name) + " " MAA_VERSION "\n");
    EXPECT_EQ(o.err, "");
}

TEST_P(CommandLine, AnAnswerThatCannotBeWrittenIsAWriteError)
{
    const Program& p = GetParam();
    const std::string name = p.name;
    const struct {
        const char* option;
        testsupport::Output output;
        const char* error;
    } cases[] = {
        {"--help", testsupport::Output::dev_full, "No space left on device"},
        {"--version", testsupport::Output::dev_full, "No space left on device"},
        {"--help", testsupport::Output::closed, "Bad file descriptor"},
    };
    for (const auto& c : cases) {
        const Outcome o = run(p.path, {c.option}, c.output);
        EXPECT_EQ(o.status, 3) << c.option;
        EXPECT_EQ(o.err, name + ": write error: " + c.error + "\n") << c.option;
    }
}

TEST_P(CommandLine, AnyOtherArgumentIsRefusedWithOneLine)
{
    const Program& p = GetParam();
    struct Case {
        std::vector<std::string> args;
        std::string named;  // the argument the line names
    };
    const Case cases[] = {
        {{"x"}, "x"},
        {{"-h"}, "-h"},
        {{"--help=yes"}, "--help=yes"},
        {{"--versions"}, "--versions"},
        {{""}, ""},
        {{"--help", "x"}, "x"},
        {{"--version", "--help"}, "--help"},
        {{"6", "--help"}, "6"},
    };
    for (const Case& c : cases) {
        const Outcome o = run(p.path, c.args);
        const std::string name = p.name;
        EXPECT_EQ(o.status, 2) << c.named;
        EXPECT_EQ(o.out, "") << c.named;
        EXPECT_EQ(o.err, name + ": unexpected argument '" + c.named + "'; try '" + name +
                             " --help'\n");
    }
}

TEST_P(CommandLine, NoArgumentRunsTheDialogue)
{
    // On an empty standard input the dialogue ends at its first read.
    const Program& p = GetParam();
    const Outcome o = run(p.path, {});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, std::string(p.name) + ": end of input\n");
    EXPECT_NE(o.out, "");
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, ::testing::ValuesIn(programs),
                         [](const ::testing::TestParamInfo<Program>& param_info) {
                             return std::string(param_info.param.name);
                         });

}  // namespace

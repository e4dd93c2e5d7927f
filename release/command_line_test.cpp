// The command line of the built programs: --help and --version answer on
// standard output with status 0, an answer that cannot be written is status
// 3, anything else is refused with one line on standard error and status 2,
// and neither interactive program then starts the dialogue (whose end of
// input on an empty standard input would show as status 1). maa-vectors
// takes a command first; its usage, version and commands are checked in
// vectors/test/program_test.cpp, and here what it shares with the other
// two.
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
    bool takes_commands;  // maa-vectors: generate or check
};

// Names the program in the test's name.
void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

const Program interactive_programs[] = {{"vantrel", VANTREL_PATH, false}, {"quorrel", QUORREL_PATH, false}};
const Program programs[] = {interactive_programs[0],
                            interactive_programs[1],
                            {"maa-vectors", MAA_VECTORS_PATH, true}};

// The line that refuses a command line naming `named`: an unexpected
// argument, or for a program that takes commands a first argument that is
// none of them.
std::string refusal(const Program& p, const std::vector<std::string>& args, const std::string& named)
{
    const std::string name = p.name;
    const std::string what = p.takes_commands && !args.empty() && args[0] == named
                                 ? "unknown command '" + named + "'; the commands are generate, check and probe"
                                 : "unexpected argument '" + named + "'";
    return name + ": " + what + "; try '" + name + " --help'\n";
}

class CommandLine : public ::testing::TestWithParam<Program> {};
class InteractiveCommandLine : public ::testing::TestWithParam<Program> {};

TEST_P(InteractiveCommandLine, HelpIsAShortUsageOnStandardOutput)
{
    const Program& p = GetParam();
    const Outcome o = run(p.path, {"--help"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out.rfind(std::string("Usage: ") + p.name + " [--help | --version]\n", 0), 0u) << o.out;
    // What a user looks for in it: that it is interactive, how to script it,
    // the exit statuses, the manual and the installed README.
    const std::string parts[] = {"interactive",
                                 "standard input",
                                 "Exit status:\n  0  ",
                                 "\n  1  ",
                                 "\n  2  ",
                                 std::string("man ") + p.name,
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

TEST_P(InteractiveCommandLine, VersionIsTheNameAndTheProjectVersion)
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
        bool in_vectors_test;  // run on maa-vectors by vectors/test/program_test.cpp
    } cases[] = {
        {"--help", testsupport::Output::dev_full, "No space left on device", true},
        {"--version", testsupport::Output::dev_full, "No space left on device", false},
        {"--help", testsupport::Output::closed, "Bad file descriptor", false},
    };
    for (const auto& c : cases) {
        if (p.takes_commands && c.in_vectors_test) continue;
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
        std::string named;     // the argument the line names
        bool in_vectors_test;  // run on maa-vectors by vectors/test/program_test.cpp
    };
    const Case cases[] = {
        {{"x"}, "x", false},
        {{"-h"}, "-h", false},
        {{"--help=yes"}, "--help=yes", false},
        {{"--versions"}, "--versions", false},
        {{""}, "", false},
        {{"--help", "x"}, "x", true},
        {{"--version", "--help"}, "--help", false},
        {{"6", "--help"}, "6", false},
    };
    for (const Case& c : cases) {
        if (p.takes_commands && c.in_vectors_test) continue;
        const Outcome o = run(p.path, c.args);
        EXPECT_EQ(o.status, 2) << c.named;
        EXPECT_EQ(o.out, "") << c.named;
        EXPECT_EQ(o.err, refusal(p, c.args, c.named));
    }
}

TEST_P(InteractiveCommandLine, NoArgumentRunsTheDialogue)
{
    // On an empty standard input the dialogue ends at its first read.
    const Program& p = GetParam();
    const Outcome o = run(p.path, {});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, std::string(p.name) + ": end of input\n");
    EXPECT_NE(o.out, "");
}

// A test's name for its program: "maa_vectors" for maa-vectors.
std::string test_name(const ::testing::TestParamInfo<Program>& param_info)
{
    std::string name = param_info.param.name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, ::testing::ValuesIn(programs), test_name);
INSTANTIATE_TEST_SUITE_P(Programs, InteractiveCommandLine, ::testing::ValuesIn(interactive_programs), test_name);

}  // namespace

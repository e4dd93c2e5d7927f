// The built maa-vectors: its command line, what each command writes and the
// exit statuses, also when a file cannot be read or the output written.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/program_command.h"
#include "testsupport/pty_session.h"
#include "testsupport/run_program.h"
#include "testsupport/text.h"

namespace {

// What one finished run of maa-vectors left: its exit status and the whole of its two output
// streams. The status starts at -1, which no exit status equals, so an Outcome that was never
// filled passes for none of the expected ones. Tests that need more than this, such as the ending
// signal, a timeout or a limit on memory, build a RunSetup themselves and look at the ProgramRun.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs the built program once to its end, with the given text as its standard input and its
// standard output going where `output` says. The braces of the return fill Outcome by position, so
// the order status, out, err has to stay that of the struct.
Outcome run(const std::vector<std::string>& args, const std::string& input = "",
            testsupport::Output output = testsupport::Output::pipe)
{
    testsupport::RunSetup setup;
    setup.args = args;
    setup.input = input;
    setup.output = output;
    const testsupport::ProgramRun r = testsupport::run_program(MAA_VECTORS_PATH, setup);
    return {r.exit_code(), r.out, r.err};
}

TEST(Program, HelpAndVersionAnswerOnStandardOutput)
{
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // MAA_VERSION is joined to its neighbours as adjacent string literals, so the build has to
    // define it as a quoted string.
    EXPECT_EQ(version.out, "maa-vectors " MAA_VERSION "\n");

    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 can match only at the very start, so this asks whether the help begins
    // with the usage without searching the rest. The same form tests the start of a report in the
    // checks below.
    EXPECT_EQ(help.out.rfind("Usage: maa-vectors generate [--count N] [--seed S] [--blocks MIN-MAX] [--trace]\n"
                             "                            [--format vec|json] [--prompt] [--generator V]\n"
                             "       maa-vectors check [--against VECTORS] [--report text|json] [--first] FILE\n"
                             "       maa-vectors probe [--count N] [--seed S] [--blocks MIN-MAX] [--chain N]\n",
                             0),
              0u)
        << help.out;
    for (const std::string part :
         {"Exit status:\n  0  ", "\n  1  ", "\n  2  ", "\n  3  ", "\n  4  ", "man maa-vectors"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    // The help has to fit a terminal of 80 columns, and stay within 30 lines, so an option added
    // to the usage may need room made elsewhere.
    const std::vector<std::string> lines = testsupport::lines_of(help.out);
    EXPECT_LE(lines.size(), 30u);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
}

// The whole of standard error is compared, so a second line, or a usage text printed after the
// message, would fail. Standard output has to stay empty, so that a refused command puts nothing
// into a pipe.
TEST(Program, ACommandLineRefusedIsOneLineAndStatus2)
{
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{}, "maa-vectors: no command; the commands are generate, check and probe; try 'maa-vectors --help'\n"},
        {{"--help", "x"}, "maa-vectors: unexpected argument 'x'; try 'maa-vectors --help'\n"},
        {{"generate", "--count", "0"},
         "maa-vectors: generate: --count '0' is not a count from 1 to 100000; try 'maa-vectors --help'\n"},
        {{"check"}, "maa-vectors: check: no FILE to check; try 'maa-vectors --help'\n"},
    };
    for (const auto& c : cases) {
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, 2) << c.err;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, c.err);
    }
}

TEST(Program, GenerateWritesTheVectorsAndCheckReadsThemBack)
{
    // The seed is fixed, so each run of the test gets the same vectors.
    const Outcome generated = run({"generate", "--count", "12", "--seed", "3", "--blocks", "1-9"});
    EXPECT_EQ(generated.status, 0);
    EXPECT_EQ(generated.err, "");
    EXPECT_NE(generated.out.find("\n# vector 12: "), std::string::npos);

    const Outcome held = run({"check", "-"}, generated.out);
    EXPECT_EQ(held.status, 0) << held.out;
    EXPECT_EQ(held.err, "");
    // The 12 vectors and a set of four of kept state.
    EXPECT_NE(held.out.find(" of 16 vectors held. "), std::string::npos) << held.out;

    std::string changed = generated.out;
    // The last Z of the file belongs to vector 16, the last of the kept-state set, which is why
    // the failure names 16 and not 12. The text searched for is five characters long, so z + 5 is
    // the first digit of the word. A 0 becomes 1 and anything else becomes 0: the digit always
    // changes and the word stays hexadecimal of the same length.
    const auto z = changed.rfind("\nZ = ");
    changed[z + 5] = changed[z + 5] == '0' ? '1' : '0';
    const Outcome differs = run({"check", "-"}, changed);
    EXPECT_EQ(differs.status, 1);
    EXPECT_EQ(differs.out.rfind("vector 16: Z is ", 0), 0u) << differs.out;
}

// Status 1 is kept for a value that differs; input that gives nothing to judge, be it empty of
// vectors, without a key or not valid JSON, is status 3. Counting the lines of the report as well
// catches a message repeated for each record.
TEST(Program, EachOutcomeOfCheckHasItsStatusAndItsLines)
{
    const Outcome generated = run({"generate", "--count", "3", "--seed", "4", "--blocks", "1-3"});
    std::string wrong = generated.out;
    const auto z = wrong.rfind("\nZ = ");
    wrong[z + 5] = wrong[z + 5] == '0' ? '1' : '0';
    const std::string table4 = testsupport::read_file(MAA_CONFORMANCE_DIR "/table4.vec");
    // The count of 91 values belongs to the count, seed and block range generated above and may
    // change with them. The byte-order mark must alter neither the count nor the verdict. The JSON
    // cut short is 16 bytes long, so byte 16 in its message is the end of the text.
    const struct {
        std::string what, input;
        int status;
        std::string first_line;  // the start of the report's first line
        std::size_t lines;       // of the report
    } cases[] = {
        // Three vectors and a set of four of kept state.
        {"the vectors as generated", generated.out, 0, "All 91 values of 7 vectors held.", 1},
        {"a value differs", wrong, 1, "vector 7: Z is ", 2},
        {"with a byte-order mark", "\xEF\xBB\xBF" + generated.out, 0, "All 91 values of 7 vectors held.", 1},
        // The table of the step: single operations, told in one line.
        {"Table 4", table4, 3, "The file holds no whole authentication: its 2 records give no key", 1},
        {"one record of a product", "X = 1\nY = 2\nMUL1 = 2\n", 3,
         "The file holds no whole authentication: its 1 record gives no key", 1},
        {"no vector", "# a comment\n", 3, "No vector to check.", 1},
        {"JSON cut short", "{\"testGroups\": [", 3, "Not JSON at byte 16 of the file: ", 1},
        {"a JSON array", "[1, 2]", 3, "The file is a JSON array;", 1},
    };
    for (const auto& c : cases) {
        const Outcome o = run({"check", "-"}, c.input);
        EXPECT_EQ(o.status, c.status) << c.what << "\n" << o.out;
        EXPECT_EQ(o.out.rfind(c.first_line, 0), 0u) << c.what << "\n" << o.out;
        EXPECT_EQ(testsupport::lines_of(o.out).size(), c.lines) << c.what << "\n" << o.out;
    }
}

TEST(Program, HelpAfterEachCommandIsTheUsageWithStatus0)
{
    // The expected text is the program's own answer to --help, so a change of the usage needs no
    // change here.
    const std::string usage = run({"--help"}).out;
    // Help goes before the other demands of a command: check without a FILE is otherwise refused
    // with status 2, yet here it answers with status 0. The first element names its type so that
    // the braced ones after it are read as vectors of strings too.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"generate", "--help"},
                                                 {"check", "--help"},
                                                 {"check", "--first", "--help"},
                                                 {"probe", "--count", "5", "--help"}}) {
        const Outcome o = run(args);
        EXPECT_EQ(o.status, 0) << args[0];
        EXPECT_EQ(o.out, usage) << args[0];
        EXPECT_EQ(o.err, "");
    }
}

TEST(Program, AFileThatCannotBeReadOrOutputThatCannotBeWrittenIsStatus3)
{
    // The ways to fail are a path that does not exist, a directory, a full device and a standard
    // output that is closed. Each message ends with the system's reason, compared to the letter.
    const struct {
        std::vector<std::string> args;
        testsupport::Output output;
        std::string err;
    } cases[] = {
        {{"check", "/nonexistent/vectors.vec"},
         testsupport::Output::pipe,
         "maa-vectors: cannot read /nonexistent/vectors.vec: No such file or directory\n"},
        {{"check", "/"}, testsupport::Output::pipe, "maa-vectors: cannot read /: Is a directory\n"},
        {{"generate", "--count", "5"},
         testsupport::Output::dev_full,
         "maa-vectors: write error: No space left on device\n"},
        {{"check", "-"}, testsupport::Output::closed, "maa-vectors: write error: Bad file descriptor\n"},
        {{"--help"}, testsupport::Output::dev_full, "maa-vectors: write error: No space left on device\n"},
    };
    for (const auto& c : cases) {
        // Only `check -` reads this record. Its Z is wrong, since J = 1, K = 2 and the block 3
        // give CE6C9930, so check would otherwise end with status 1: a report that cannot be
        // written outranks the verdict it holds.
        const Outcome o = run(c.args, "J = 1\nK = 2\nM1 = 3\nZ = 4\n", c.output);
        EXPECT_EQ(o.status, 3) << c.err;
        EXPECT_EQ(o.err, c.err);
    }
}

TEST(Program, ABrokenPipeEndsItAsItEndsTheTwoPrograms)
{
    // As `maa-vectors generate | head -1`: SIGPIPE ends it, as it ends any
    // tool, with nothing on standard error; where SIGPIPE is ignored (a
    // shell's `trap '' PIPE`) the write error is status 3 with its reason.
    const std::vector<std::vector<std::string>> commands = {
        {"generate", "--count", "2000"},
        {"check", "-"},
        {"probe", "--count", "5", "--", "python3", std::string(MAA_PROBE_PROGRAMS) + "/maa_answer.py"},
    };
    // Each command runs twice with the same setup, changed only in ignore_sigpipe. First the
    // signal has to be what ends it, not an exit status that stands for it; then, with the signal
    // ignored, the write itself fails and the program has to notice and say so.
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args.front());
        testsupport::RunSetup setup;
        setup.args = args;
        setup.input = "J = 1\nK = 2\nM1 = 3\nZ = 4\n";
        setup.output = testsupport::Output::closed_pipe;
        const testsupport::ProgramRun ended = testsupport::run_program(MAA_VECTORS_PATH, setup);
        EXPECT_EQ(ended.end_signal(), SIGPIPE) << ended.status;
        EXPECT_EQ(ended.err, "");
        setup.ignore_sigpipe = true;
        const testsupport::ProgramRun ignored = testsupport::run_program(MAA_VECTORS_PATH, setup);
        EXPECT_EQ(ignored.exit_code(), 3) << ignored.status;
        EXPECT_EQ(ignored.err, "maa-vectors: write error: Broken pipe\n");
    }
}

TEST(Program, OnATerminalEachFailureLineComesAtOnceWithTheCountClearedBeforeIt)
{
    // 3000 records, vectors 1500 and 2500 wrong; the count is shown every 1000.
    std::string records = run({"generate", "--count", "3000", "--blocks", "1"}).out;
    for (const std::string vector : {"1500", "2500"}) {
        // The inner search finds the vector's heading and the outer one the first Z after it. A
        // heading that is not found gives npos, from which the outer search finds nothing either,
        // so the one assertion covers both. Replacing a digit keeps the length, so the rest of the
        // file stays in place.
        const std::size_t z = records.find("\nZ = ", records.find("\n# vector " + vector + ":"));
        ASSERT_NE(z, std::string::npos);
        records[z + 5] = records[z + 5] == '0' ? '1' : '0';
    }
    const testsupport::ScratchFile file("failures.vec", records);
    // The session is given one path to start, so the command and its argument go into a script.
    // With exec the program takes the shell's place on the terminal.
    const testsupport::ScratchFile script(
        "check-failures.sh",
        "#!/bin/sh\nexec " + testsupport::shell_command(MAA_VECTORS_PATH) + " check " + file.path() + "\n", true);
    testsupport::PtySession session(script.path());
    // "Not all" belongs to the closing line, so both failures have been written by then; the short
    // drain gathers what still follows it.
    ASSERT_TRUE(session.wait_for("Not all"));
    session.drain(std::chrono::milliseconds(200));
    const std::string screen = session.output();
    // A carriage return to the first column, then the terminal's sequence that erases to the end
    // of the line. Without it a failure line would be written over the count and leave the count's
    // tail showing.
    const std::string clear = "\r\x1b[K";
    for (const auto& [failure, count_after] :
         {std::pair<std::string, std::string>{"vector 1500: ", "2000 read"}, {"vector 2500: ", "3000 read"}}) {
        // Vector 1500 has to be told before the count reaches 2000, and vector 2500 before 3000:
        // failures come as they are found, not gathered at the end. The assertion on `at` keeps
        // the subtraction below it from wrapping around.
        const std::size_t at = screen.find(failure);
        ASSERT_NE(at, std::string::npos) << screen;
        EXPECT_LT(at, screen.find(count_after)) << screen;
        ASSERT_GE(at, clear.size());
        EXPECT_EQ(screen.substr(at - clear.size(), clear.size()), clear) << screen;
    }
}

// A file of n copies of one record of a vector of one block (the first
// record of a file that also holds a set of kept state).
std::string repeated_records(std::size_t n)
{
    const Outcome one = run({"generate", "--count", "1", "--blocks", "1"});
    // The piece cut out starts with the line end before its heading and stops short of the one
    // before the next heading, so copies can be joined as they are. What stands before the first
    // vector is left out.
    const std::size_t first = one.out.find("\n# vector 1:");
    std::string record = one.out.substr(first, one.out.find("\n# vector 2:") - first);
    std::string text;
    text.reserve(record.size() * n);
    for (std::size_t i = 0; i < n; ++i) text += record;
    return text;
}

TEST(Program, CheckReadsAStreamInMemoryThatDoesNotGrowWithTheFile)
{
    if (testsupport::address_sanitizer) GTEST_SKIP() << "the address sanitizer cannot start under a memory limit";
    // Some 40 MB of records checked under a limit of 32 MB on the address
    // space, and a file of no line end refused at its line limit at once.
    testsupport::RunSetup setup;
    setup.args = {"check", "-"};
    setup.input = repeated_records(160000);
    // This shows that the input really exceeds the limit set next: 38 MB against 32 MB, so a check
    // that held the whole file could not pass. With 160000 copies it needs a record of at least
    // 250 bytes; a shorter record format would call for more copies.
    ASSERT_GT(setup.input.size(), 38u << 20);
    setup.address_space = 32u << 20;
    const testsupport::ProgramRun big = testsupport::run_program(MAA_VECTORS_PATH, setup);
    EXPECT_EQ(big.exit_code(), 0) << big.err;
    EXPECT_NE(big.out.find(" of 160000 vectors held. "), std::string::npos) << big.out;

    // The setup is used again, so the memory limit still holds. /dev/zero never ends and holds no
    // line end: only the limit of 4096 bytes on a line stops the reading, and the one second shows
    // that it does so at once.
    setup.input.clear();
    setup.input_path = "/dev/zero";
    const auto start = std::chrono::steady_clock::now();
    const testsupport::ProgramRun zero = testsupport::run_program(MAA_VECTORS_PATH, setup);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(zero.exit_code(), 3);  // a file that holds no record to read
    EXPECT_EQ(
        zero.out.rfind("line 1: longer than 4096 bytes, which no record's line is; the check stops there.\n", 0), 0u)
        << zero.out;
}

TEST(Program, RunningOutOfMemoryIsStatus3WithAMessage)
{
    if (testsupport::address_sanitizer) GTEST_SKIP() << "the address sanitizer cannot start under a memory limit";
    if (testsupport::under_emulator())
        GTEST_SKIP() << "qemu-user cannot start under a limit of 24 MB on the address space, so the limit never "
                        "reaches the program";
    // A test of 900000 blocks needs more than the 24 MB allowed.
    std::string json = R"({"testGroups": [{"tests": [{"tcId": 1, "j": "1", "k": "2", "msg": [)";
    // The blocks take about 3.6 MB as text, well under the limit, so it is what check builds from
    // them that runs out of memory. The program still has to end by itself with its message, not
    // by a signal.
    for (int i = 0; i < 900000; ++i) json += i == 0 ? "\"0\"" : ",\"0\"";
    json += R"(], "mac": "0"}]}]})";
    testsupport::RunSetup setup;
    setup.args = {"check", "-"};
    setup.input = json;
    setup.address_space = 24u << 20;
    const testsupport::ProgramRun r = testsupport::run_program(MAA_VECTORS_PATH, setup);
    EXPECT_EQ(r.exit_code(), 3) << r.out;
    EXPECT_EQ(r.err, "maa-vectors: out of memory\n");
}

// Files made to cost check time or memory beyond their size: each is read
// within the budget of work and under 100 MB, or refused with a line that
// says why, and a valid file with a long comment line passes.
TEST(Program, HostileFilesAreCheckedWithinTheBudgetOfWorkAndMemoryOrRefused)
{
    if (testsupport::address_sanitizer) GTEST_SKIP() << "the address sanitizer cannot start under a memory limit";
    if (testsupport::under_emulator())
        GTEST_SKIP() << "qemu-user cannot start under a limit on the address space, so the limit never reaches "
                        "the program";
    // Joins n copies of a part with `between` only in the gaps, so that the arrays built from it
    // stay valid JSON: "[1]" twice with "," gives "[1],[1]".
    auto repeat = [](const std::string& part, std::size_t n, const std::string& between = "") {
        std::string out;
        out.reserve((part.size() + between.size()) * n);
        for (std::size_t i = 0; i < n; ++i) out += (i == 0 ? "" : between) + part;
        return out;
    };
    // One test that passes, its mac that of J = 1, K = 2 and the block 3.
    const std::string test = R"({"tcId":1,"j":"1","k":"2","msg":["3"],"mac":"CE6C9930")";
    const std::string group = R"({"type":"uniform","tests":[)" + test + "}]}";
    const std::string record = run({"generate", "--count", "1", "--blocks", "1"}).out;
    const struct Case {
        std::string name, text;
        int status;
        std::string shows;  // a line of the report, whole
    } cases[] = {
        {"a chain of 2^27 links of one block",
         R"({"algorithm":"MAA","testGroups":[{"type":"chain","tests":[{"tcId":91000001,"j":"1","k":"2",)"
         R"("msg":["3"],"links":134217728,"mac":"00000000"}]}]})",
         3,
         "tcId 91000001: its 134217728 links of 1 block ask for 13019119616 steps of work, more than is left of "
         "what check does for a file (268435456 steps, and 4 for each byte read); the check stops there.\n"},
        {"records of a million repeated blocks each",
         repeat("J = 1\nK = 2\nM = 3\nBLOCKS = 1000000\nZ = 4BF40A05\n", 300, "\n"), 3,
         "line 1609: vector 269: its 1000000 blocks ask for 1000096 steps of work, more than is left of what check "
         "does for a file (268435456 steps, and 4 for each byte read); the check stops there.\n"},
        {"arrays nested 2 million deep in a member of no file",
         R"({"algorithm":"MAA","extra":)" + std::string(2000000, '[') + std::string(2000000, ']') +
             R"(,"testGroups":[)" + group + "]}",
         3,
         "The file nests arrays and objects more than 64 deep, which no file of tests does; the check stops "
         "there.\n"},
        {"16 MB of small arrays in a member of no test",
         R"({"algorithm":"MAA","testGroups":[{"type":"uniform","tests":[)" + test + R"(,"extra":[)" +
             repeat("[1]", 4000000, ",") + "]}]}]}",
         1, "tcId 1: no member of a test is named extra\n"},
        {"a header of 4 million strings",
         R"({"algorithm":"MAA","header":[)" + repeat("\"a\"", 4000000, ",") + R"(],"testGroups":[)" + group + "]}", 0,
         "All 1 test passed. Judged against its own inputs only.\n"},
        {"a header of 17 million strings, more than a test may take, before the first test",
         R"({"algorithm":"MAA","header":[)" + repeat("\"a\"", 17000000, ",") + R"(],"testGroups":[)" + group + "]}",
         3,
         "More than 67108864 bytes read without the end of a test, which takes at most that; the check stops "
         "there.\n"},
        {"a group comment of 24 MB",
         R"({"algorithm":"MAA","testGroups":[{"type":"uniform","comment":")" + std::string(24u << 20, 'c') +
             R"(","tests":[)" + test + "}]}]}",
         3, "A string or number longer than 16777216 bytes, from byte 62 of the file; the check stops there.\n"},
        // One vector and the four of the kept-state group after it.
        {"a valid record file with a comment line of 5,002 bytes", "# " + std::string(5000, 'c') + "\n" + record, 0,
         "All 65 values of 5 vectors held. Judged against its own inputs only.\n"},
    };
    for (const Case& c : cases) {
        // Record files get the .json name too, so check has to tell the two formats apart by what
        // the file holds.
        const testsupport::ScratchFile file("hostile.json", c.text);
        testsupport::RunSetup setup;
        setup.args = {"check", file.path()};
        // The limit covers the whole address space of the program, not only what it allocates, so
        // the 100 MB include its code and libraries.
        setup.address_space = 100u << 20;
        const testsupport::ProgramRun r = testsupport::run_program(MAA_VECTORS_PATH, setup);
        EXPECT_FALSE(r.timed_out) << c.name;
        // Only the start of the report is shown on a failure, as it could be very long for inputs
        // of this size.
        EXPECT_EQ(r.exit_code(), c.status) << c.name << "\n" << r.out.substr(0, 400) << r.err;
        EXPECT_NE(r.out.find(c.shows), std::string::npos) << c.name << "\n" << r.out.substr(0, 400) << r.err;
    }
}

}  // namespace

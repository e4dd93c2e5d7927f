// maa-vectors probe against small implementations in Python: the correct
// one passes; each with a fault fails with a shrunk input that still fails
// and the first value that differs; a program that dies, hangs, answers
// malformed or cannot be run is reported as such. And the answer lines read
// as the protocol says.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "records/quoted_text.h"
#include "testsupport/run_program.h"
#include "testsupport/text.h"
#include "vectors/core_authenticator.h"
#include "vectors/probe.h"
#include "vectors/record_writer.h"

namespace {

using namespace vectors;

// Runs the built maa-vectors as a child process against Python and shell programs, and judges it
// by exit status and by the text it writes. The process tests go through probe(), which puts the
// tested program's command line after a "--" and returns what was caught. Where a report names a
// shrunk input, shrunk_question() turns it back into a Message, so that the core can compute the
// right Z independently of the report. The last test starts no process: it calls the answer
// parser, the comparison and the question writer directly.
const std::string programs = MAA_PROBE_PROGRAMS;

struct Outcome {
    int status = -1;
    std::string out, err;
    std::string question_file;  // what the file of a long question holds, which is then removed
};

// The report's line that starts so, without its start; "" when there is none.
std::string line_after(const std::string& report, const std::string& start)
{
    for (const std::string& line : testsupport::lines_of(report))
        if (line.rfind(start, 0) == 0) return line.substr(start.size());
    return "";
}

const std::string whole_question = "  whole question (";

Outcome probe(const std::vector<std::string>& options, const std::vector<std::string>& program)
{
    testsupport::RunSetup setup;
    setup.args = {"probe"};
    setup.args.insert(setup.args.end(), options.begin(), options.end());
    setup.args.push_back("--");
    setup.args.insert(setup.args.end(), program.begin(), program.end());
    setup.timeout = std::chrono::seconds(120);  // shrinking a message of 256 blocks, under the sanitizers
    const testsupport::ProgramRun r = testsupport::run_program(MAA_VECTORS_PATH, setup);
    Outcome o{r.exit_code(), r.out, r.err, ""};
    // "  whole question (N words, one line, as it was asked): PATH", on a
    // line of its own or in a message of the JSON report.
    const std::size_t named = r.out.find(whole_question);
    const std::size_t at = r.out.find("): ", named);
    if (named != std::string::npos && at != std::string::npos) {
        const std::size_t end = r.out.find_first_of("\n\"", at);
        const std::string path = r.out.substr(at + 3, end - at - 3);
        o.question_file = testsupport::read_file(path);
        std::remove(path.c_str());
    }
    return o;
}

// The message of a question line.
Message message_of(const std::string& question)
{
    std::istringstream in(question);
    std::vector<Word> words;
    for (std::string word; in >> word;) words.push_back(static_cast<Word>(std::stoul(word, nullptr, 16)));
    Message m;
    m.j = words.at(0);
    m.k = words.at(1);
    m.blocks.assign(words.begin() + 2, words.end());
    return m;
}

// The report's shrunk input: its question line, or the file it names for a long one.
Message shrunk_question(const Outcome& o)
{
    return message_of(o.question_file.empty() ? line_after(o.out, "  question: ") : o.question_file);
}

TEST(Probe, TheCorrectImplementationPassesEveryTestAndEveryLinkOfAChain)
{
    const Outcome tests = probe({"--count", "300", "--blocks", "1-40"}, {programs + "/maa_answer.py"});
    EXPECT_EQ(tests.status, 0) << tests.out << tests.err;
    // The 300 vectors, then six sets of four tests of kept state.
    EXPECT_EQ(tests.out, "All 324 tests passed, each answered within 5 s.\n");
    const Outcome chain = probe({"--chain", "500", "--blocks", "1-4"}, {programs + "/maa_answer.py"});
    EXPECT_EQ(chain.status, 0) << chain.out << chain.err;
    EXPECT_EQ(chain.out.rfind("All 500 links of the chain passed, each answered within 5 s; the last Z is ", 0), 0u)
        << chain.out;
}

TEST(Probe, AFaultIsShrunkToASmallInputThatStillFailsWithItsFirstWrongValue)
{
    struct Case {
        std::vector<std::string> options, fault;
        std::size_t most_blocks;    // of the shrunk input
        std::string first_differs;  // "first value that differs: ..." starts so
    };
    const Case cases[] = {
        {{"--count", "200"}, {"mul1-ffffffff"}, 1, "Z is "},
        {{"--count", "200"}, {"mul1-ffffffff", "--values"}, 1, "X1 is 00000000, expected FFFFFFFF"},
        {{"--count", "10", "--blocks", "250-256"}, {"blocks-256"}, 256, "Z is "},
        // Its values are those of 255 blocks: the first of them that differs is the coda's.
        {{"--count", "10", "--blocks", "250-256"}, {"blocks-256", "--values"}, 256, "X_S is "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> program = {programs + "/maa_faulty.py"};
        program.insert(program.end(), c.fault.begin(), c.fault.end());
        const Outcome o = probe(c.options, program);
        SCOPED_TRACE(c.fault.front() + "\n" + o.out);
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "");
        EXPECT_NE(o.out.find(" failed: "), std::string::npos);
        EXPECT_NE(o.out.find("Shrunk in "), std::string::npos);
        EXPECT_NE(o.out.find("  first value that differs: " + c.first_differs), std::string::npos);
        // The shrunk input is small, and still fails: the faulty program's
        // answer to it is not the authenticator.
        const Message m = shrunk_question(o);
        ASSERT_FALSE(m.blocks.empty());
        EXPECT_LE(m.blocks.size(), c.most_blocks);
        if (c.most_blocks == 256) {
            EXPECT_EQ(m.blocks.size(), 256u);
        }
        const std::string given = line_after(o.out, "  given:    ");
        const std::string expected = line_after(o.out, "  expected: ");
        if (c.fault.size() == 1) {
            EXPECT_EQ(expected, hex8(authenticate_with_core(m).z));
            EXPECT_NE(given, expected);
        }
        // The question, the expected and the given answer are cut alike (the
        // values of one block already pass the cut); a
        // question too long to show is in the file the report names, whole.
        const std::string question = question_line(m);
        EXPECT_EQ(line_after(o.out, "  question: "), records::quoted(question));
        for (const std::string& shown : {expected, given}) {
            EXPECT_LE(shown.size(), records::max_quoted_characters + 3) << shown;
            EXPECT_EQ(shown.size() > records::max_quoted_characters, c.fault.size() == 2) << shown;
        }
        const bool long_question = question.size() > records::max_quoted_characters;
        EXPECT_EQ(o.question_file, long_question ? question + "\n" : "");
        EXPECT_EQ(o.out.find(whole_question) != std::string::npos, long_question);
        // Answers of Z alone are told to give the values before it too.
        EXPECT_EQ(o.out.find("  The answer gives Z alone: answer NAME=WORD pairs of the values before it too") !=
                      std::string::npos,
                  c.fault.size() == 1);
    }
}

TEST(Probe, StateKeptBetweenMessagesIsNamedAndAChainFindsItsFirstWrongLink)
{
    const std::vector<std::string> program = {programs + "/maa_faulty.py", "state"};
    const Outcome tests = probe({"--count", "50"}, program);
    EXPECT_EQ(tests.status, 1);
    EXPECT_NE(tests.out.find("Test 2 of 54 "), std::string::npos) << tests.out;
    EXPECT_NE(tests.out.find("Asked alone in a fresh run of the program it passes: the program keeps state from "
                             "one message into the next."),
              std::string::npos)
        << tests.out;
    const Outcome chain = probe({"--chain", "100"}, program);
    EXPECT_EQ(chain.status, 1);
    EXPECT_EQ(chain.out.rfind("The chain went wrong at link 2 of 100: Z is ", 0), 0u) << chain.out;
    EXPECT_NE(chain.out.find("state survives from one computation into the next"), std::string::npos) << chain.out;
    EXPECT_NE(chain.out.find("  The answer gives Z alone: answer NAME=WORD pairs"), std::string::npos) << chain.out;
}

// A program that gives no answer in time is told the usual cause, output
// held in a buffer, and how to flush it.
TEST(Probe, NoAnswerInTimeNamesOutputHeldInABuffer)
{
    struct Case {
        const char* what;
        std::vector<std::string> program;
        std::string said;  // the report's first line holds it
    };
    const Case cases[] = {
        {"nothing written",
         {programs + "/maa_faulty.py", "no-flush"},
         "No answer to test 1 of 108 (tcId 1, uniform) within 1 s, and nothing at all came from the program: its "
         "output is most likely held in a buffer; flush the output after each answer"},
        {"part of a line",
         {"/bin/sh", "-c", "read line; printf 1234; exec sleep 60"},
         "within 1 s: 4 bytes came after the last line end, and no line end: each answer ends with one, or its "
         "output is held in a buffer; flush the output after each answer"},
        {"answers, then none",
         {programs + "/maa_faulty.py", "hang-at-2"},
         "No answer to test 2 of 108 (tcId 1000001, key bytes) within 1 s: the program hangs, waits for more than "
         "one line, or holds its answer in a buffer; flush the output after each answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // More tests than probe asks before it waits for an answer.
        const Outcome o = probe({"--count", "100", "--blocks", "1-4", "--time-limit", "1"}, c.program);
        EXPECT_EQ(o.status, 1) << o.err;
        const std::string first = testsupport::lines_of(o.out).at(0);
        EXPECT_NE(first.find(c.said), std::string::npos) << first;
        for (const char* how :
             {"fflush(stdout)", "setvbuf(stdout, NULL, _IOLBF, 0)", "print(..., flush=True)", "python3 -u"})
            EXPECT_NE(first.find(how), std::string::npos) << how;
    }
}

// probe --report json: an entry for each test asked up to the first that
// did not pass, by tcId (or link), and the counts by verdict.
TEST(Probe, TheJsonReportHasAnEntryForEachTestAskedAndTheCountsByVerdict)
{
    using Json = nlohmann::json;
    struct Case {
        std::vector<std::string> options, program;
        std::size_t passed;
        std::string last;  // the verdict of the last entry
        bool differs;      // it names the first value that differs
    };
    const std::string faulty = programs + "/maa_faulty.py";
    const Case cases[] = {
        {{"--count", "20"}, {programs + "/maa_answer.py"}, 24, "passed", false},
        // The fifth vector, then the first two of the kept state.
        {{"--count", "5"}, {faulty, "cache-j"}, 6, "failed", true},
        {{"--count", "20", "--time-limit", "1"}, {faulty, "die-at-3"}, 2, "missing", false},
        {{"--count", "20"}, {faulty, "garbage-at-4"}, 3, "malformed", false},
        {{"--chain", "30"}, {faulty, "state"}, 1, "failed", true},
        {{"--chain", "30"}, {programs + "/maa_answer.py"}, 30, "passed", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> options = {"--report", "json", "--blocks", "1-8"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const Outcome o = probe(options, c.program);
        SCOPED_TRACE(c.program.back() + " " + c.options.front() + "\n" + o.out);
        const Json report = Json::parse(o.out);
        const Json& tests = report.at("tests");
        ASSERT_EQ(tests.size(), c.passed + (c.last == "passed" ? 0 : 1));
        const bool chain = c.options.front() == "--chain";
        std::vector<std::uint64_t> ids;
        for (std::size_t i = 0; i < tests.size(); ++i) {
            const Json& t = tests[i];
            EXPECT_EQ(t.at("verdict"), i < c.passed ? "passed" : c.last);
            if (chain) {
                EXPECT_TRUE(t.at("tcId").is_null());
                EXPECT_EQ(t.at("link"), i + 1);
            } else {
                ids.push_back(t.at("tcId").get<std::uint64_t>());
            }
        }
        // The tcIds in the order asked: the vectors' kinds in turn, then the kept state.
        if (!chain && c.passed == 24) {
            EXPECT_EQ(ids.front(), 1u);
            EXPECT_EQ(ids.at(20), 92000001u);
            EXPECT_EQ(ids.back(), 92000004u);
        }
        for (std::size_t i = 1; i < ids.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) EXPECT_NE(ids[i], ids[j]);
        const Json& last = tests.back();
        EXPECT_EQ(last.contains("field"), c.differs);
        if (c.differs) {
            EXPECT_EQ(last.at("field"), "Z");
            EXPECT_NE(last.at("expected"), last.at("given"));
            EXPECT_EQ(last.at("comment"), "Z is " + last.at("given").get<std::string>() + ", expected " +
                                              last.at("expected").get<std::string>());
        }
        const Json& summary = report.at("summary");
        EXPECT_EQ(summary.at("passed"), c.passed);
        std::size_t counted = 0;
        for (const auto& [verdict, n] : summary.items())
            if (verdict != "outcome") counted += n.get<std::size_t>();
        EXPECT_EQ(counted, tests.size());
        EXPECT_EQ(summary.at("outcome"), c.last == "passed" ? "passed" : "not-all-passed");
    }
}

TEST(Probe, AProgramThatDiesHangsOrAnswersMalformedIsReportedAsSuch)
{
    struct Case {
        std::vector<std::string> program;
        int status;
        std::string first_line;  // the report starts so
    };
    const Case cases[] = {
        {{programs + "/maa_faulty.py", "die-at-3"},
         1,
         "The program ended (status 7) before it answered test 3 of 24"},
        {{programs + "/maa_faulty.py", "hang-at-2"}, 1, "No answer to test 2 of 24 "},
        {{programs + "/maa_faulty.py", "garbage-at-4"}, 1, "The answer to test 4 of 24 "},
        {{"/bin/sh", "-c", "read line; echo 'the answer'"},
         1,
         "The answer to test 1 of 24 (tcId 1, uniform) is malformed: the is not NAME=WORD.\n"},
        {{"/bin/sh", "-c", "kill -SEGV $$"}, 1, "The program ended (signal 11) before it answered test 1 of 24"},
        {{"/nonexistent/program"}, 3, ""},
    };
    for (const Case& c : cases) {
        const Outcome o = probe({"--count", "20", "--time-limit", "1"}, c.program);
        SCOPED_TRACE(c.program.back());
        EXPECT_EQ(o.status, c.status) << o.out << o.err;
        EXPECT_EQ(o.out.rfind(c.first_line, 0), 0u) << o.out;
        if (c.status == 3) {
            EXPECT_EQ(o.out, "");
            EXPECT_EQ(o.err, "maa-vectors: cannot run /nonexistent/program: No such file or directory\n");
        }
    }
}

TEST(Probe, WhatTheProgramDidIsSaidAsItHappened)
{
    struct Case {
        std::vector<std::string> options, program;
        int status;
        std::vector<std::string> said;  // the report holds each
    };
    const std::string answer = programs + "/maa_answer.py";
    const Case cases[] = {
        // A byte-order mark at the start of the output starts the first answer.
        {{"--count", "5"},
         {"/bin/sh", "-c", "printf '\\357\\273\\277'; exec python3 " + answer},
         0,
         {"All 9 tests passed, each answered within 5 s.\n"}},
        // A program that writes its last answers and ends at once (five
        // vectors and the four of the kept-state group).
        {{"--count", "5"},
         {"/bin/sh", "-c", "answers=$(head -n 9 | python3 " + answer + "); echo \"$answers\""},
         0,
         {"All 9 tests passed, each answered within 5 s.\n"}},
        // Two lines a question: the second is taken for the next question's answer.
        {{"--count", "50"},
         {programs + "/maa_faulty.py", "twice"},
         1,
         {"Test 2 of 54 ",
          "Asked alone in a fresh run of the program it is answered, then the program writes "
          "another line, ",
          ": it answers a question with more than one line, so that its lines fell out of step with the questions.\n",
          "1 test passed before it, each answered within 5 s.\n"}},
        {{"--chain", "50"},
         {programs + "/maa_faulty.py", "twice"},
         1,
         {"The chain went wrong at link 2 of 50: ", "the link is answered, then the program writes another line"}},
        // A failure at the first test or link.
        {{"--count", "20", "--time-limit", "1"},
         {programs + "/maa_faulty.py", "die-at-1"},
         1,
         {"The program ended (status 7) before it answered test 1 of 24 ",
          "\nIt was the first test; each answer has 1 s.\n"}},
        {{"--chain", "20"},
         {programs + "/maa_faulty.py", "garbage-at-1"},
         1,
         {"\nIt was the first link; each answer has 5 s.\n"}},
    };
    for (const Case& c : cases) {
        const Outcome o = probe(c.options, c.program);
        SCOPED_TRACE(c.program.back() + "\n" + o.out);
        EXPECT_EQ(o.status, c.status) << o.err;
        EXPECT_EQ(o.out.find("\n0 tests passed"), std::string::npos);
        for (const std::string& part : c.said) EXPECT_NE(o.out.find(part), std::string::npos) << part;
    }
    // A program that cannot be run is named, in quotes where a shell would quote it.
    for (const auto& [name, shown] :
         {std::pair<std::string, std::string>{"", "''"}, {"no such program", "'no such program'"}}) {
        const Outcome o = probe({}, {name});
        EXPECT_EQ(o.status, 3);
        EXPECT_EQ(o.err, "maa-vectors: cannot run " + shown + ": No such file or directory\n");
    }
}

// Shrinking keeps to its 60 runs or 20 s whatever its candidates do: each
// run waits for an answer no longer than what is left of the 20 s.
TEST(Probe, ShrinkingKeepsToItsBudgetWhateverTheCandidatesDo)
{
    const std::string mark = testsupport::ScratchFile("probe-first-run", "").path();
    const std::string faulty = "exec python3 " + programs + "/maa_faulty.py mul1-ffffffff";
    struct Case {
        const char* name;
        std::string script;
        std::string time_limit;
        std::chrono::seconds before_shrinking;  // the first run's time, about
        bool whole_budget;                      // shrinking takes all of its 20 s
        std::string said;                       // the report holds it
    };
    const Case cases[] = {
        // The first run fails; every later one hangs.
        {"candidates that hang", "if [ -e " + mark + " ]; then exec sleep 300; fi; : > " + mark + "; " + faulty, "40",
         std::chrono::seconds(0), true,
         "\nAsked alone in a fresh run of the program it did not fail so again. No answer to it within "},
        {"a program slow to start", "sleep 4; " + faulty, "10", std::chrono::seconds(4), false,
         " runs of the program (stopped at 60 runs or 20 s) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(mark.c_str());
        const auto begun = std::chrono::steady_clock::now();
        const Outcome o = probe({"--count", "200", "--time-limit", c.time_limit}, {"/bin/sh", "-c", c.script});
        const auto took = std::chrono::steady_clock::now() - begun;
        EXPECT_EQ(o.status, 1) << o.out;
        EXPECT_NE(o.out.find(" failed: "), std::string::npos) << o.out;
        EXPECT_NE(o.out.find(c.said), std::string::npos) << o.out;
        if (c.whole_budget) {
            EXPECT_GT(took, c.before_shrinking + std::chrono::seconds(19)) << o.out;
        }
        EXPECT_LT(took, c.before_shrinking + std::chrono::seconds(23)) << o.out;
    }
}

TEST(Probe, AnAnswerIsTheAuthenticatorAloneOrNamedValuesWithZ)
{
    struct Case {
        std::string line;
        std::string read;  // "NAME=WORD ..." or the problem
    };
    // A lone word is taken as Z, in either case of letters and with blanks around it. Nine digits
    // exceed a 32-bit word. The escape byte must come back as visible text, so that an answer
    // cannot steer the terminal.
    const Case cases[] = {
        {"1a2B", "Z=00001A2B"},
        {"  DEADBEEF\t", "Z=DEADBEEF"},
        {"X0=1 Z=2 X2=3 V1=4", "X0=00000001 Z=00000002 X2=00000003 V1=00000004"},
        {"", "an empty line"},
        {"123456789", "123456789 is not a word of one to eight hexadecimal digits"},
        {"X0=1", "no Z among the values"},
        {"X0=1 Z", "Z is not NAME=WORD"},
        {"X3=1 Z=2", "no value of a message of 2 blocks is named X3"},
        {"Z=1 Z=2", "Z is given twice"},
        {"Z=\x1b[2J", "Z=\\x1B[2J: not a word of one to eight hexadecimal digits"},
    };
    for (const Case& c : cases) {
        // The 2 is the number of blocks in the question; it is why X2 is accepted and X3 refused.
        const auto read = read_answer(c.line, 2);
        std::string shown;
        if (const auto* problem = std::get_if<std::string>(&read)) {
            shown = *problem;
        } else {
            for (const Field& f : std::get<Answer>(read).values)
                shown += (shown.empty() ? "" : " ") + f.name + "=" + hex8(f.value);
        }
        EXPECT_EQ(shown, c.read) << c.line;
    }
    // The first wrong value is the one the algorithm computes first,
    // whatever the order of the answer.
    const Authentication right = authenticate_with_core({1, 2, {3, 4}});
    // Flipping the lowest bit guarantees a wrong value. Z, Y2 and V2 are wrong and X1 is right; Z
    // is listed first, yet V2 is expected because it is computed before Y2 and Z. after_block
    // counts from 0, so index 1 is block 2.
    const Answer answer{{{"Z", right.z ^ 1},
                         {"Y2", right.after_block[1].y ^ 1},
                         {"X1", right.after_block[0].x},
                         {"V2", right.after_block[1].v ^ 1}}};
    const auto first = first_wrong_value(answer, right);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "V2");
    EXPECT_EQ(question_line({0xA, 0xB, {0xC}}), "0000000A 0000000B 0000000C");
}

}  // namespace

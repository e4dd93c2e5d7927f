// The shipped vectors: maa-vectors writes them again byte for byte from
// their seed, its check accepts them, and it finds a value changed in any
// field of a copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "conformance/test/conformance_check.h"
#include "conformance/test/shipped_vectors.h"
#include "testsupport/text.h"
#include "vectors/check.h"
#include "vectors/core_authenticator.h"

namespace {

using namespace conformance;

// The records of a file of vectors, each headed "# vector N: KIND".
std::size_t records_in(const std::string& text)
{
    std::size_t n = 0;
    for (const std::string& line : testsupport::lines_of(text)) n += line.rfind("# vector ", 0) == 0;
    return n;
}

TEST(ShippedVectors, AreWhatGenerateWritesForTheirSeed)
{
    const testsupport::ProgramRun run = run_maa_vectors(shipped_generate_args);
    EXPECT_EQ(run.exit_code(), 0) << run.err;
    const bool same = run.out == read_file(shipped_vectors_path());
    EXPECT_TRUE(same)
        << "conformance/vectors.vec differs from: maa-vectors generate --count 1000 --seed 8731 --generator 1";
    EXPECT_EQ(records_in(run.out), static_cast<std::size_t>(shipped_records));
    record_shipped("regenerated", records_in(run.out), run.exit_code() == 0 && same,
                   same ? "" : "generate --seed 8731 --generator 1 differs from conformance/vectors.vec");
}

TEST(ShippedVectors, TheirJsonIsWhatGenerateWritesAndPassesTheCheck)
{
    std::vector<std::string> args = shipped_generate_args;
    args.insert(args.end(), {"--format", "json"});
    const testsupport::ProgramRun run = run_maa_vectors(args);
    EXPECT_EQ(run.exit_code(), 0) << run.err;
    EXPECT_TRUE(run.out == read_file(shipped_json_path()))
        << "conformance/vectors.json differs from: maa-vectors generate --format json --count 1000 --seed 8731 "
           "--generator 1";
    const testsupport::ProgramRun check = run_maa_vectors({"check", shipped_json_path()});
    EXPECT_EQ(check.exit_code(), 0) << check.out;
    // The thousand vectors, a test to verify for each five of them, a chain
    // for each hundred, and a set of four of kept state for each fifty.
    EXPECT_EQ(check.out, vectors::with_own_inputs("All " +
                                                  std::to_string(shipped_count + shipped_count / 5 +
                                                                 shipped_count / 100 + 4 * shipped_count / 50) +
                                                  " tests passed."));
}

TEST(ShippedVectors, HoldInEveryValueOfTheCheck)
{
    const testsupport::ProgramRun run = run_maa_vectors({"check", shipped_vectors_path()});
    EXPECT_EQ(run.exit_code(), 0) << run.out;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = testsupport::lines_of(run.out);
    // The vectors that the check's summary counts: "All V values of N
    // vectors held." or "Not all held: ... (in D of N vectors checked)...".
    static const std::regex vectors_counted(" of ([0-9]+) vectors? (held|checked)");
    std::smatch counted;
    const bool read = !lines.empty() && std::regex_search(lines.back(), counted, vectors_counted);
    record_shipped("checked", read ? std::stoul(counted.str(1)) : 0, run.exit_code() == 0 && lines.size() == 1,
                   lines.empty() ? "check wrote nothing" : lines.back());
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_EQ(lines[0].rfind("All ", 0), 0u);
    EXPECT_NE(lines[0].find(" values of " + std::to_string(shipped_records) + " vectors held."), std::string::npos);
}

// The lines of the file up to the end of vector `last`.
std::vector<std::string> first_vectors(const std::vector<std::string>& lines, int last)
{
    const std::string after = "# vector " + std::to_string(last + 1) + ":";
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        if (line.rfind(after, 0) == 0) break;
        kept.push_back(line);
    }
    return kept;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(ShippedVectors, ACopyWithAValueChangedInAnyFieldFailsTheCheckThere)
{
    // The first vector of each kind of case, changed field by field in a
    // copy of the first ten vectors: the last digit of the field's value
    // changed.
    const std::vector<std::string> copy = first_vectors(testsupport::lines_of(read_file(shipped_vectors_path())), 10);
    int vector = 0, fields_changed = 0;
    for (std::size_t i = 0; i < copy.size(); ++i) {
        if (copy[i].rfind("# vector ", 0) == 0) ++vector;
        const auto eq = copy[i].find(" = ");
        if (vector > 5 || copy[i][0] == '#' || eq == std::string::npos) continue;
        const std::string name = copy[i].substr(0, eq);
        if (name == "TCID") continue;  // the test's id, which only --against judges
        // Of the blocks, the first and the last.
        const bool inner_block = name[0] == 'M' && name != "M1" && i + 1 < copy.size() && copy[i + 1][0] == 'M';
        if (inner_block) continue;
        std::vector<std::string> changed = copy;
        std::string& digit = changed[i];
        digit.back() = digit.back() == '0' ? '1' : '0';
        SCOPED_TRACE("vector " + std::to_string(vector) + ", " + name);
        ++fields_changed;

        const vectors::CheckOutcome o = vectors::check_vectors(joined(changed), vectors::authenticate_with_core);
        EXPECT_FALSE(o.all_held);
        const std::vector<std::string> report = testsupport::lines_of(o.report);
        ASSERT_GE(report.size(), 2u) << o.report;
        const std::string at = "vector " + std::to_string(vector) + ": ";
        for (std::size_t r = 0; r + 1 < report.size(); ++r) EXPECT_EQ(report[r].rfind(at, 0), 0u) << report[r];
        // A changed value is the one line; a changed key or block changes
        // what the vector's values must be.
        const bool operand = name == "J" || name == "K" || name[0] == 'M';
        if (!operand) {
            EXPECT_EQ(report.size(), 2u) << o.report;
            EXPECT_EQ(report[0].rfind(at + name + " is ", 0), 0u) << report[0];
        }
    }
    EXPECT_GT(fields_changed, 5 * 16);
}

TEST(ShippedVectors, TheCheckOfTheWholeFileNamesTheOneValueChanged)
{
    std::vector<std::string> lines = testsupport::lines_of(read_file(shipped_vectors_path()));
    const auto start = std::find(lines.begin(), lines.end(), "# vector 501: uniform");
    ASSERT_NE(start, lines.end());
    const auto v0 = std::find_if(start, lines.end(), [](const std::string& l) { return l.rfind("V0 = ", 0) == 0; });
    ASSERT_NE(v0, lines.end());
    const std::string given = v0->substr(5);
    v0->back() = v0->back() == 'F' ? 'E' : 'F';
    const std::size_t line = static_cast<std::size_t>(v0 - lines.begin()) + 1;

    const testsupport::ProgramRun run = run_maa_vectors({"check", "-"}, joined(lines));
    EXPECT_EQ(run.exit_code(), 1);
    const std::vector<std::string> report = testsupport::lines_of(run.out);
    ASSERT_EQ(report.size(), 2u) << run.out;
    EXPECT_EQ(report[0],
              "vector 501: V0 is " + v0->substr(5) + ", expected " + given + " (line " + std::to_string(line) + ")");
    EXPECT_NE(report[1].find(" differ (in 1 of " + std::to_string(shipped_records) + " vectors checked)."),
              std::string::npos)
        << report[1];
}

TEST(ShippedVectors, TheCheckAlsoReadsThePublishedWholeMessages)
{
    // Table 5 names its blocks M1 and M2, table 6 gives M and BLOCKS.
    const struct {
        const char* file;
        const char* summary;
    } cases[] = {{"table5.vec", "All 15 values of 1 vector held."},
                 {"table6.vec", "All 45 values of 1 vector held."}};
    for (const auto& c : cases) {
        const testsupport::ProgramRun run =
            run_maa_vectors({"check", std::string(CONFORMANCE_DATA_DIR) + "/" + c.file});
        EXPECT_EQ(run.exit_code(), 0) << c.file;
        EXPECT_EQ(run.out, vectors::with_own_inputs(c.summary));
    }
}

}  // namespace

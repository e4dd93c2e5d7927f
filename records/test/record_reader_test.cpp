// The reader of record files, shared by the tests' tables and the check:
// records split at blank lines with their line numbers, comments in none,
// and a line past the limit ending the reading where it starts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "records/record_reader.h"

namespace {

using namespace records;

// A record as "first_line: NAME=VALUE@line ... !problem@line".
std::string shown(const RecordLines& r)
{
    std::string out = std::to_string(r.first_line) + ":";
    for (const FieldLine& f : r.fields) out += " " + f.name + "=" + f.value + "@" + std::to_string(f.line);
    for (const LineProblem& p : r.problems) out += " !" + p.what + "@" + std::to_string(p.line);
    return out;
}

TEST(RecordReader, SplitsRecordsAtBlankLinesWithTheirLinesAndProblems)
{
    struct Case {
        std::string text;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {"", {}},
        {"\n\n# only\n", {}},
        {"J = 1\nK=2\n", {"1: J=1@1 K=2@2"}},
        {"# head\n\n  J\t=  1 \r\nK = 2\r\n\r\nZ = 3", {"3: J=1@3 K=2@4", "6: Z=3@6"}},
        {"J = 1\n# between\nK = 2\n", {"1: J=1@1 K=2@3"}},
        {"J = 1\nnot a field\n= 4\n",
         {"1: J=1@1 !not a field NAME = VALUE: not a field@2 "
          "!not a field NAME = VALUE: = 4@3"}},
        {"\n\n\nM = \n", {"4: M=@4"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const RecordLines& r : split_records(c.text)) got.push_back(shown(r));
        EXPECT_EQ(got, c.records) << c.text;
    }
}

TEST(RecordReader, ALineLongerThanTheLimitEndsTheReadingAndIsNamed)
{
    struct Case {
        std::string text;
        std::size_t records_before;
        int too_long_line;
    };
    const std::string longest(max_record_line, 'A');
    const Case cases[] = {
        {"J = 1\n\nZ = " + longest + "\n", 1, 3},
        {"J = 1\nK = 2\n" + std::string(max_record_line + 1, '\0'), 0, 3},
        {std::string(10 * max_record_line, '\0'), 0, 1},
        {"# " + longest + "\nJ = " + longest + "A\n", 0, 2},  // a comment's length is no data line's
        {"J = 1\n\n" + longest + "A\nK = 2\n", 1, 3},
        {longest + "\n", 1, 0},  // at the limit: read, a problem of its record
        {"J = 1\n" + longest, 1, 0},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        RecordReader reader(in);
        std::size_t records = 0;
        while (reader.next()) ++records;
        EXPECT_EQ(records, c.records_before) << c.text.substr(0, 20);
        EXPECT_EQ(reader.too_long_line(), c.too_long_line) << c.text.substr(0, 20);
    }
}

TEST(RecordReader, ACommentLineIsPassedOverWhateverItsLength)
{
    struct Case {
        std::string text;
        std::vector<std::string> records;
    };
    const std::string comment = "# " + std::string(5000, 'c');       // 5,002 bytes
    const std::string huge = "#" + std::string(3 * (1 << 18), 'h');  // longer than a piece read at once
    const Case cases[] = {
        {comment + "\nJ = 1\nK = 2\n", {"2: J=1@2 K=2@3"}},
        {"J = 1\n" + comment + "\nK = 2\n\nZ = 3\n", {"1: J=1@1 K=2@3", "5: Z=3@5"}},
        {"J = 1\n \t" + comment + "\r\nK = 2\n", {"1: J=1@1 K=2@3"}},
        {"J = 1\n" + huge + "\n" + huge + "\nK = 2\n", {"1: J=1@1 K=2@4"}},
        {"J = 1\n\n" + comment, {"1: J=1@1"}},  // the last line, without a line end
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        RecordReader reader(in);
        std::vector<std::string> got;
        while (const auto r = reader.next()) got.push_back(shown(*r));
        EXPECT_EQ(got, c.records) << c.text.substr(0, 40);
        EXPECT_EQ(reader.too_long_line(), 0) << c.text.substr(0, 40);
    }
}

}  // namespace

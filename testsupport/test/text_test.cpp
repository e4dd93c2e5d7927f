// Files read whole, texts split into lines, parts found in order.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "testsupport/test/temp_folder.h"
#include "testsupport/text.h"

namespace {

using testsupport::in_order;
using testsupport::lines_of;
using testsupport::read_file;
using testsupport::with_line_ends;

TEST(ReadFile, GivesEveryByteAsWritten)
{
    TempFolder folder;
    // The explicit length carries the string past the NUL, where a plain literal would end.
    const std::string bytes("one\r\ntwo\n\0three\x1b[2J", 18);
    EXPECT_EQ(read_file(folder.write("bytes", bytes)), bytes);
    EXPECT_EQ(read_file(folder.write("empty", "")), "");
}

TEST(WithLineEnds, WritesEveryLineEndAndNothingElse)
{
    // A CR standing alone is no line end and stays as it is, and a last line without LF gets none
    // added.
    EXPECT_EQ(with_line_ends("a\n\nb\rc\n", "\r\n"), "a\r\n\r\nb\rc\r\n");
    EXPECT_EQ(with_line_ends("last", "\r\n"), "last");
    EXPECT_EQ(with_line_ends("x\ny\n", "\n"), "x\ny\n");
}

TEST(ReadFile, AFileThatCannotBeReadIsAnError)
{
    TempFolder folder;
    EXPECT_THROW(read_file(folder.path() / "missing"), std::runtime_error);
}

// An LF ends a line and does not begin another, so "one" and "one\n" both give one line, and "\n"
// gives a single empty one. Splitting is at LF alone, which leaves the CR of "one\r\n" in the
// line.
TEST(LinesOf, TableOfTexts)
{
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"one\n\ntwo\n", {"one", "", "two"}},
        {"one\r\n", {"one\r"}},
    };
    for (const auto& c : cases) EXPECT_EQ(lines_of(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(InOrder, TableOfParts)
{
    // No parts at all count as found. In "aaa" the first "aa" ends at 2 and a single a remains;
    // "aaaa" has room for both.
    const struct {
        const char* text;
        std::vector<std::string> parts;
        bool found;
    } cases[] = {
        {"X? 1\nY? 2\n", {}, true},
        {"X? 1\nY? 2\n", {"X? ", "Y? "}, true},
        {"X? 1\nY? 2\n", {"Y? ", "X? "}, false},
        {"X? 1\nY? 2\n", {"Z? "}, false},
        {"aaa", {"aa", "aa"}, false},  // the second may not overlap the first
        {"aaaa", {"aa", "aa"}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(in_order(c.text, c.parts), c.found)
            << testing::PrintToString(c.text) << " " << testing::PrintToString(c.parts);
}

}  // namespace

// Lines as the scripted console reads them: a carriage return before the
// line end belongs to it, the kept part of a key line, and lines far longer
// than the pieces a long line is gathered in.
#include <gtest/gtest.h>

#include <streambuf>
#include <string>
#include <vector>

#include "testsupport/line_reader_checks.h"
#include "vantrel/read_line.h"

namespace {

using Lines = std::vector<std::string>;

bool read_whole(std::streambuf& in, std::string& line) { return vantrel::read_line(in, line); }

// A key line: only its first character is kept.
bool read_key_line(std::streambuf& in, std::string& line) { return vantrel::read_line(in, line, 1); }

TEST(ReadLine, ACarriageReturnBeforeTheLineEndBelongsToIt)
{
    testsupport::check_carriage_returns(read_whole);
    const std::pair<const char*, Lines> key_lines[] = {
        {"1xyz\r\n\r\nq\n", {"1", "", "q"}},
        {"\r\n", {""}},
        {"\rx\n", {"\r"}},
        {"1\r", {"1"}},
    };
    for (const auto& [input, expected] : key_lines)
        EXPECT_EQ(testsupport::lines_read(read_key_line, input), expected) << '"' << input << '"';
}

TEST(ReadLine, ALineLongerThanItsPiecesComesWholeAndTheNextFollows)
{
    testsupport::check_long_lines(read_whole);
    for (const std::size_t size : testsupport::long_line_sizes()) {
        const std::string line = testsupport::long_line(size);
        EXPECT_EQ(testsupport::lines_read(read_key_line, line + "\r\nnext\n"), (Lines{line.substr(0, 1), "n"})) << size;
    }
}

}  // namespace

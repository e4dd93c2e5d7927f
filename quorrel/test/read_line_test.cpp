// Reply lines as the console reads them: a carriage return before the line
// end belongs to it, and lines far longer than the pieces a long line is
// gathered in.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "quorrel/read_line.h"

namespace {

using Lines = std::vector<std::string>;

// Every line of `input` as read_line gives it.
Lines lines(const std::string& input)
{
    std::stringbuf in(input);
    Lines out;
    for (std::string line; quorrel::read_line(in, line);) out.push_back(line);
    return out;
}

TEST(ReadLine, ACarriageReturnBeforeTheLineEndBelongsToIt)
{
    const std::pair<const char*, Lines> cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"1\r\nABC\r\n0\r\n6\r\n", {"1", "ABC", "0", "6"}},
        {"1\nABC\n0\n6\n", {"1", "ABC", "0", "6"}},
        {"A\r\r\n", {"A\r"}},  // only the one right before the line end
        {"A\rB\n", {"A\rB"}},  // inside a line it is a character
        {"last\r", {"last"}},  // before the end of the input too
        {"last", {"last"}},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(lines(input), expected) << '"' << input << '"';
}

TEST(ReadLine, ALineLongerThanItsPiecesComesWholeAndTheNextFollows)
{
    for (const std::size_t size : {1u << 20, (1u << 20) + 1, 2u * (1u << 20) + 7}) {
        std::string line(size, ' ');
        for (std::size_t i = 0; i < size; ++i) line[i] = static_cast<char>('a' + i % 23);
        EXPECT_EQ(lines(line + "\r\nnext\n"), (Lines{line, "next"})) << size;
    }
}

}  // namespace

// Lines as the scripted console reads them: a carriage return before the
// line end belongs to it, the kept part of a key line, and lines far longer
// than the pieces a long line is gathered in.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "vantrel/read_line.h"

namespace {

// Every line of `input` as read_line gives it.
std::vector<std::string> lines(const std::string& input, std::size_t keep = std::string::npos)
{
    std::stringbuf in(input);
    std::vector<std::string> out;
    for (std::string line; vantrel::read_line(in, line, keep);) out.push_back(line);
    return out;
}

using Lines = std::vector<std::string>;

struct Case {
    const char* input;
    std::size_t keep;
    Lines lines;
};

TEST(ReadLine, ACarriageReturnBeforeTheLineEndBelongsToIt)
{
    constexpr auto all = std::string::npos;
    const Case cases[] = {
        {"", all, {}},
        {"\n", all, {""}},
        {"\r\n", all, {""}},
        {"ABC\r\n0\r\n", all, {"ABC", "0"}},
        {"ABC\n0\n", all, {"ABC", "0"}},
        {"A\r\r\n", all, {"A\r"}},       // only the one right before the line end
        {"A\rB\n", all, {"A\rB"}},       // inside a line it is a character
        {"\rA\n", all, {"\rA"}},
        {"last\r", all, {"last"}},       // before the end of the input too
        {"last", all, {"last"}},
        {"\n\r\n\n", all, {"", "", ""}},
        // Key lines keep their first character.
        {"1xyz\r\n\r\nq\n", 1, {"1", "", "q"}},
        {"\r\n", 1, {""}},
        {"\rx\n", 1, {"\r"}},
        {"1\r", 1, {"1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines(c.input, c.keep), c.lines) << '"' << c.input << '"';
}

TEST(ReadLine, ALineLongerThanItsPiecesComesWholeAndTheNextFollows)
{
    for (const std::size_t size : {(1u << 20) - 1, 1u << 20, (1u << 20) + 1, 3u * (1u << 20) + 5}) {
        std::string line(size, ' ');
        for (std::size_t i = 0; i < size; ++i) line[i] = static_cast<char>('a' + i % 23);
        EXPECT_EQ(lines(line + "\r\nnext\n"), (Lines{line, "next"})) << size;
        EXPECT_EQ(lines(line + "\r\nnext\n", 1), (Lines{line.substr(0, 1), "n"})) << size;
    }
}

}  // namespace

// Lines as the consoles read them: a carriage return right before the line
// end belongs to it, only the kept part of a line is held (a key line keeps
// one character), and lines longer than the pieces of one megabyte that a
// long line is gathered in come whole, the next line after them.
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/read_line.h"

namespace {

using Lines = std::vector<std::string>;

constexpr std::size_t whole = std::string::npos;
constexpr std::size_t piece = std::size_t{1} << 20;

// Every line of `input` as read_line gives it, keeping `keep` characters.
Lines lines_read(const std::string& input, std::size_t keep = whole)
{
    std::stringbuf in(input);
    Lines out;
    for (std::string line; platform::read_line(in, line, keep);) out.push_back(line);
    return out;
}

// A line of `size` letters, "a" to "w" over and over.
std::string long_line(std::size_t size)
{
    std::string line(size, ' ');
    for (std::size_t i = 0; i < size; ++i) line[i] = static_cast<char>('a' + i % 23);
    return line;
}

TEST(ReadLine, ACarriageReturnBeforeTheLineEndBelongsToIt)
{
    const std::pair<const char*, Lines> cases[] = {
        {"", {}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"ABC\r\n0\r\n", {"ABC", "0"}},
        {"ABC\n0\n", {"ABC", "0"}},
        {"1\r\nABC\r\n0\r\n6\r\n", {"1", "ABC", "0", "6"}},
        {"1\nABC\n0\n6\n", {"1", "ABC", "0", "6"}},
        {"A\r\r\n", {"A\r"}},  // only the one right before the line end
        {"A\rB\n", {"A\rB"}},  // inside a line it is a character
        {"\rA\n", {"\rA"}},
        {"last\r", {"last"}},  // before the end of the input too
        {"last", {"last"}},
        {"\n\r\n\n", {"", "", ""}},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(lines_read(input), expected) << '"' << input << '"';
}

TEST(ReadLine, OnlyTheKeptPartOfALineIsHeld)
{
    const struct {
        const char* input;
        std::size_t keep;
        Lines expected;
    } cases[] = {
        // Key lines: the first character is the key, an empty line Enter.
        {"1xyz\r\n\r\nq\n", 1, {"1", "", "q"}},
        {"\r\n", 1, {""}},
        {"\rx\n", 1, {"\r"}},  // a carriage return kept inside the line
        {"1\r", 1, {"1"}},
        // The carriage return goes with the line end only when it is kept.
        {"ab\r\n", 2, {"ab"}},
        {"ab\r\n", 3, {"ab"}},
        {"abc\r\n", 2, {"ab"}},
        {"ab\rc\n", 3, {"ab\r"}},
        {"abc\n", 0, {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines_read(c.input, c.keep), c.expected) << '"' << c.input << "\" keep " << c.keep;
}

TEST(ReadLine, ALineLongerThanItsPiecesComesWholeAndTheNextFollows)
{
    // Around one, two and three pieces.
    const std::size_t sizes[] = {piece - 1, piece, piece + 1, 2 * piece + 7, 3 * piece + 5};
    for (const std::size_t size : sizes) {
        const std::string line = long_line(size);
        const std::string input = line + "\r\nnext\n";
        EXPECT_EQ(lines_read(input), (Lines{line, "next"})) << size;
        EXPECT_EQ(lines_read(input, 1), (Lines{line.substr(0, 1), "n"})) << size;
        // Kept past the first piece, so that part is gathered in pieces.
        EXPECT_EQ(lines_read(input, piece + 3), (Lines{line.substr(0, piece + 3), "next"})) << size;
    }
}

}  // namespace

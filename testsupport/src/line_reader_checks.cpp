/*
 * Holds a line reader, passed in as a function, to one contract: a line stops at "\n" or at the
 * end of the input, a single "\r" right before that point is dropped, and length makes no
 * difference. Both checks gather lines through lines_read until the reader returns false.
 */
#include "testsupport/line_reader_checks.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

namespace testsupport {

using Lines = std::vector<std::string>;

Lines lines_read(const ReadLine& read, const std::string& input)
{
    std::stringbuf in(input);
    Lines out;
    for (std::string line; read(in, line);) out.push_back(line);
    return out;
}

void check_carriage_returns(const ReadLine& read)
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
    for (const auto& [input, expected] : cases) EXPECT_EQ(lines_read(read, input), expected) << '"' << input << '"';
}

const std::vector<std::size_t>& long_line_sizes()
{
    // 1 << 20 is 1048576; the sizes fall one below, on and one above it, then at 2097159 and
    // 3145733, which are no multiples of it.
    constexpr std::size_t piece = std::size_t{1} << 20;
    static const std::vector<std::size_t> sizes{piece - 1, piece, piece + 1, 2 * piece + 7, 3 * piece + 5};
    return sizes;
}

std::string long_line(std::size_t size)
{
    std::string line(size, ' ');
    // 23 shares no factor with a power of two, so a lost or doubled block of such a size shifts
    // the letters and breaks the comparison.
    for (std::size_t i = 0; i < size; ++i) line[i] = static_cast<char>('a' + i % 23);
    return line;
}

void check_long_lines(const ReadLine& read)
{
    for (const std::size_t size : long_line_sizes()) {
        const std::string line = long_line(size);
        EXPECT_EQ(lines_read(read, line + "\r\nnext\n"), (Lines{line, "next"})) << size;
    }
}

}  // namespace testsupport

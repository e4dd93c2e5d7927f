// The checks of a program's line reader, the same for both programs: a
// carriage return right before a line end belongs to it, and lines longer
// than the pieces of one megabyte that a long line is gathered in come
// whole, the next line after them.
#pragma once

#include <cstddef>
#include <functional>
#include <streambuf>
#include <string>
#include <vector>

namespace testsupport {

// Reads the next line from `in` into `line`, as a program's read_line does;
// false at the end of the input.
using ReadLine = std::function<bool(std::streambuf& in, std::string& line)>;

// Every line of `input` as `read` gives it.
std::vector<std::string> lines_read(const ReadLine& read, const std::string& input);

void check_carriage_returns(const ReadLine& read);
void check_long_lines(const ReadLine& read);

// The sizes of the long lines checked: around one, two and three pieces.
const std::vector<std::size_t>& long_line_sizes();

// A line of `size` letters, "a" to "w" over and over.
std::string long_line(std::size_t size);

}  // namespace testsupport

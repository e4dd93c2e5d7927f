// The text of test files: a file read whole, the lines of a text, a text
// with other line ends, and parts that stand in a text in a given order.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The whole file, byte for byte; throws std::runtime_error if it cannot be
// read.
std::string read_file(const std::filesystem::path& path);

// The lines of a text without their "\n"; a last line without one counts.
std::vector<std::string> lines_of(const std::string& text);

// The text with every "\n" written as `line_end` (as "\r\n", say).
std::string with_line_ends(const std::string& text, const std::string& line_end);

// True when the parts stand in the text in this order, each after the end
// of the one before.
bool in_order(const std::string& text, const std::vector<std::string>& parts);

}  // namespace testsupport

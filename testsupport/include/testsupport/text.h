// The text of test files: a file read whole, the lines of a text, and
// parts that stand in a text in a given order.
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

// True when the parts stand in the text in this order, each after the end
// of the one before.
bool in_order(const std::string& text, const std::vector<std::string>& parts);

}  // namespace testsupport

// maa-vectors' input and output: a whole file or standard input read at
// once, the whole output written at once, each failure in the system's
// words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace vectors {

// The bytes of the file, or of standard input for "-"; the reason when it
// cannot be opened or read.
struct ReadResult {
    std::string text;
    std::error_code error;
};
ReadResult read_whole(const std::string& path);

// Writes the text on standard output; the reason when it could not be.
std::error_code write_standard_output(std::string_view text);

}  // namespace vectors

// A file's own text as a report quotes it: at most 80 characters, and
// every control byte, every byte of no printable UTF-8 character (the C1
// controls included) shown as \xNN, so the report says what the file holds
// and sends nothing to the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace records {

inline constexpr std::size_t max_quoted_characters = 80;

// The text shown; "..." after the 80th character when there are more.
std::string quoted(std::string_view text);

}  // namespace records

// The wrap rule of the console's screen lines of 80 columns. A column of 80
// means the line is full: the cursor waits at its end.
#pragma once

#include <cstddef>

namespace quorrel {

inline constexpr std::size_t screen_width = 80;

// A text that does not fit on the rest of the line but fits on an empty
// one is put on a new line.
constexpr bool needs_new_line(std::size_t column, std::size_t length)
{
    return column + length > screen_width && length <= screen_width;
}

// The cursor column after a text printed at `column`; a text that runs past
// the end of the line continues on the next (the screen wraps it).
constexpr std::size_t column_after(std::size_t column, std::size_t length)
{
    const std::size_t end = column + length;
    return end <= screen_width ? end : (end - 1) % screen_width + 1;
}

}  // namespace quorrel

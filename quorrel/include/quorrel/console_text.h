// The console's text rules, pure functions: the wrap rule of its screen
// lines, numbers as it prints them, and reply lines as it reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorrel {

// The wrap rule of the console's screen lines of 80 columns. A column of 80
// means the line is full: the cursor waits at its end.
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

// A blank (or a minus sign), the decimal digits, and one blank: " 5 ".
std::string format_number(std::int64_t n);

// Through a mask of "#" positions with one decimal point, such as "##.##":
// rounded to the mask's decimals and right-aligned in its width, with a
// zero before the point for values below 1 (" 0.05"). A number too wide for
// the mask shows as "%" and the number with the mask's decimals ("%123.45").
std::string format_through_mask(double value, std::string_view mask);

// The integer that receives a numeric reply.
enum class NumericTarget { int16, int32 };

// The number at the start of a reply line, rounded and fitted to the
// target; nothing if it does not fit (a numeric overflow).
//  - Leading blanks, tabs and line feeds are skipped.
//  - A decimal number is the longest leading text of the form
//    [+-] digits [. digits] [E|D [+-] digits], with at least one digit
//    before the exponent (which counts only with digits of its own); the
//    rest of the line is ignored. It is rounded once, exactly, from its
//    digits with the exponent applied: to the nearest integer, a half to
//    the even neighbour. Any number of digits and any exponent are taken.
//  - "&H" hexadecimal, "&B" binary, "&O", "&Q" or "&" and a digit octal
//    (letters in either case); the digits' value is kept to its lower 16
//    bits, taken as a signed integer. "&" without such digits is no number.
//  - A line without a number, an empty line included, gives 0.
std::optional<std::int32_t> parse_numeric_reply(std::string_view line, NumericTarget target);

// The text field of a reply line: after leading blanks, tabs and line
// feeds, the text up to the first comma or the end of the line (blanks
// kept); if it begins with a double quote, the text between that quote and
// the next one (or the end of the line). A view into `line`.
std::string_view text_reply_field(std::string_view line);

}  // namespace quorrel

// Reading the operator's reply lines: the number at the start of a line and
// the text field of a line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorrel {

// The integer that receives a numeric reply.
enum class NumericTarget { int16, int32 };

// The number at the start of a reply line, rounded and fitted to the
// target; nothing if it does not fit (a numeric overflow).
//  - Leading blanks, tabs and line feeds are skipped.
//  - A decimal number is the longest leading text of the form
//    [+-] digits [. digits] [E|D [+-] digits], with at least one digit
//    before the exponent (which counts only with digits of its own); the
//    rest of the line is ignored. It is rounded to the nearest integer, a
//    half to the even neighbour.
//  - "&H" hexadecimal, "&B" binary, "&O", "&Q" or "&" and a digit octal
//    (letters in either case); the digits' value is kept to its lower 16
//    bits, taken as a signed integer. "&" without such digits is no number.
//  - A line without a number, an empty line included, gives 0.
std::optional<std::int32_t> parse_numeric_reply(std::string_view line, NumericTarget target);

// The text field of a reply line: after leading blanks, tabs and line
// feeds, the text up to the first comma or the end of the line (blanks
// kept); if it begins with a double quote, the text between that quote and
// the next one (or the end of the line).
std::string text_reply_field(std::string_view line);

}  // namespace quorrel

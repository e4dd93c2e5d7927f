// Numbers as the console prints them: plain, and through a numeric mask.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorrel {

// A blank (or a minus sign), the decimal digits, and one blank: " 5 ".
std::string format_number(std::int64_t n);

// Through a mask of "#" positions with one decimal point, such as "##.##":
// rounded to the mask's decimals and right-aligned in its width, with a
// zero before the point for values below 1 (" 0.05"). A number too wide for
// the mask shows as "%" and the number with the mask's decimals ("%123.45").
std::string format_through_mask(double value, std::string_view mask);

}  // namespace quorrel

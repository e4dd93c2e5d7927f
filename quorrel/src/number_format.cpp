/*
 * Turns numbers into console text, either plain between blanks or fitted to the width and decimals
 * of a mask.
 */
#include "number_format.h"

#include <cstdio>

namespace quorrel {

std::string format_number(std::int64_t n)
{
    std::string text = n < 0 ? "" : " ";
    text += std::to_string(n);
    text += ' ';
    return text;
}

std::string format_through_mask(double value, std::string_view mask)
{
    const auto point = mask.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(mask.size() - point - 1);
    const int width = static_cast<int>(mask.size());

    char text[400];  // enough for any double in fixed notation
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    const std::string fitted(text);
    // The width is checked after rounding: 99.996 through "##.##" becomes 100.00, six characters
    // against five, and takes the "%" form.
    if (fitted.size() <= mask.size()) return fitted;
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string wide = "%";
    wide += text;
    return wide;
}

}  // namespace quorrel

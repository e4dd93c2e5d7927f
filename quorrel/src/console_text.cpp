#include "quorrel/console_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "quorrel/cells.h"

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
    if (fitted.size() <= mask.size()) return fitted;
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string wide = "%";
    wide += text;
    return wide;
}

namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

std::size_t skip_leading_space(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\n')) ++i;
    return i;
}

// Value of a digit in the given radix, or -1.
int digit_value(char ch, int radix)
{
    int v = -1;
    if (is_digit(ch)) v = ch - '0';
    else if (ch >= 'A' && ch <= 'F') v = ch - 'A' + 10;
    else if (ch >= 'a' && ch <= 'f') v = ch - 'a' + 10;
    return v < radix ? v : -1;
}

char upper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }

// "&..." forms: the text after the ampersand.
std::int32_t radix_number(std::string_view text)
{
    const char kind = text.empty() ? '\0' : upper(text[0]);
    const int radix = kind == 'H' ? 16 : kind == 'B' ? 2 : 8;
    std::size_t i = (kind == 'H' || kind == 'B' || kind == 'O' || kind == 'Q') ? 1 : 0;
    std::uint16_t value = 0;  // only the lower 16 bits are kept
    for (; i < text.size() && digit_value(text[i], radix) >= 0; ++i)
        value = static_cast<std::uint16_t>(value * radix + digit_value(text[i], radix));
    return to_int16(value);
}

std::size_t count_digits(std::string_view text, std::size_t from)
{
    std::size_t n = 0;
    while (from + n < text.size() && is_digit(text[from + n])) ++n;
    return n;
}

// The longest leading decimal number, in a form that strtod reads; empty if
// the text does not start with one.
std::string leading_decimal(std::string_view text)
{
    std::string number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];

    std::size_t mantissa_digits = count_digits(text, i);
    number.append(text.substr(i, mantissa_digits));
    i += mantissa_digits;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = count_digits(text, i + 1);
        number.append(text.substr(i, fraction + 1));
        mantissa_digits += fraction;
        i += fraction + 1;
    }
    if (mantissa_digits == 0) return {};

    if (i < text.size() && (upper(text[i]) == 'E' || upper(text[i]) == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const std::size_t digits = count_digits(text, j);
        if (digits > 0) number += exponent.append(text.substr(j, digits));
    }
    return number;
}

}  // namespace

std::optional<std::int32_t> parse_numeric_reply(std::string_view line, NumericTarget target)
{
    const std::string_view text = line.substr(skip_leading_space(line));
    if (!text.empty() && text[0] == '&') return radix_number(text.substr(1));

    const std::string number = leading_decimal(text);
    if (number.empty()) return 0;

    // The program runs in the "C" locale, so strtod reads "." as the point.
    const double rounded = std::nearbyint(std::strtod(number.c_str(), nullptr));
    const double lowest = target == NumericTarget::int16 ? -32768.0 : -2147483648.0;
    const double highest = target == NumericTarget::int16 ? 32767.0 : 2147483647.0;
    if (!(rounded >= lowest && rounded <= highest)) return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

std::string_view text_reply_field(std::string_view line)
{
    const std::string_view text = line.substr(skip_leading_space(line));
    if (!text.empty() && text[0] == '"') {
        const std::string_view quoted = text.substr(1);
        return quoted.substr(0, quoted.find('"'));
    }
    return text.substr(0, text.find(','));
}

}  // namespace quorrel

#include "quorrel/console_text.h"

#include <algorithm>
#include <cstdio>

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
    std::string fitted(text);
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

// Exponents and digit counts are held within this bound. No line in memory
// has this many digits, and an exponent this large puts any value out of
// every target's range (or below one half), so the bound changes nothing.
constexpr std::int64_t length_limit = 1'000'000'000'000'000;  // 10^15

std::int64_t held_length(std::size_t n)
{
    return n > static_cast<std::size_t>(length_limit) ? length_limit : static_cast<std::int64_t>(n);
}

// A decimal number as written: the value of whole.fraction times ten to the
// exponent. The digits stay in the line.
struct Decimal {
    bool negative = false;
    std::string_view whole;     // digits before the point
    std::string_view fraction;  // digits after it
    std::int64_t exponent = 0;  // within plus or minus length_limit

    std::size_t digit_count() const { return whole.size() + fraction.size(); }

    // Digit i of whole and fraction read as one sequence; 0 past the end.
    int digit(std::size_t i) const
    {
        if (i < whole.size()) return whole[i] - '0';
        i -= whole.size();
        return i < fraction.size() ? fraction[i] - '0' : 0;
    }
};

// The longest leading decimal number; nothing if the text does not start
// with one.
std::optional<Decimal> leading_decimal(std::string_view text)
{
    Decimal number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';

    number.whole = text.substr(i, count_digits(text, i));
    i += number.whole.size();
    if (i < text.size() && text[i] == '.') {
        number.fraction = text.substr(i + 1, count_digits(text, i + 1));
        i += number.fraction.size() + 1;
    }
    if (number.digit_count() == 0) return std::nullopt;

    if (i < text.size() && (upper(text[i]) == 'E' || upper(text[i]) == 'D')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
        std::int64_t exponent = 0;
        for (; j < text.size() && is_digit(text[j]); ++j)
            exponent = std::min(exponent * 10 + (text[j] - '0'), length_limit);
        number.exponent = negative ? -exponent : exponent;
    }
    return number;
}

// The digits of the largest magnitude that a target holds (2147483648).
constexpr int limit_places = 10;

// The magnitude of the number rounded to the nearest integer, a half to the
// even neighbour, from its digits; nothing if it exceeds `limit`.
std::optional<std::uint64_t> rounded_magnitude(const Decimal& number, std::uint64_t limit)
{
    const std::size_t count = number.digit_count();
    std::size_t first = 0;  // the first digit that is not 0
    while (first < count && number.digit(first) == 0) ++first;
    if (first == count) return 0;

    // The number is 0.ddd... times 10^places, the digits ddd starting at
    // `first`, the first of them not 0.
    const std::int64_t places = held_length(number.whole.size()) - held_length(first) + number.exponent;
    if (places < 0) return 0;                        // below 0.1
    if (places > limit_places) return std::nullopt;  // at least 10^10

    const std::size_t dropped = first + static_cast<std::size_t>(places);  // first digit after the point
    std::uint64_t value = 0;
    for (std::size_t i = first; i < dropped; ++i) value = value * 10 + static_cast<std::uint64_t>(number.digit(i));

    // The dropped part against one half: its first digit, and for a 5
    // whether any digit after it is not 0.
    const int next = number.digit(dropped);
    bool up = next > 5;
    if (next == 5) {
        bool above_half = false;
        for (std::size_t i = dropped + 1; i < count && !above_half; ++i) above_half = number.digit(i) != 0;
        up = above_half || value % 2 == 1;
    }
    if (up) ++value;
    if (value > limit) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> parse_numeric_reply(std::string_view line, NumericTarget target)
{
    const std::string_view text = line.substr(skip_leading_space(line));
    if (!text.empty() && text[0] == '&') return radix_number(text.substr(1));

    const auto number = leading_decimal(text);
    if (!number) return 0;

    // The largest magnitude of each sign that the target holds.
    const bool wide = target == NumericTarget::int32;
    const std::uint64_t limit = number->negative ? (wide ? 2147483648u : 32768u) : (wide ? 2147483647u : 32767u);
    const auto magnitude = rounded_magnitude(*number, limit);
    if (!magnitude) return std::nullopt;
    const auto value = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(number->negative ? -value : value);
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

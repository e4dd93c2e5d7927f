// quorrel's reading of reply lines on arbitrary bytes: numeric replies for
// both targets, each decimal one checked against strtod where a double
// decides the rounding beyond doubt, the text field, and inword.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "quorrel/cells.h"
#include "quorrel/console.h"
#include "quorrel/console_text.h"
#include "quorrel/tick_clock.h"
#include "quorrel/word_entry.h"

namespace {

using quorrel::NumericTarget;
using quorrel::parse_numeric_reply;

bool in_range(std::optional<std::int32_t> v, std::int64_t low, std::int64_t high)
{
    return !v || (*v >= low && *v <= high);
}

std::string_view after_blanks(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\n')) ++i;
    return line.substr(i);
}

// The reply's decimal number as strtod reads it: the leading characters
// that can belong to one, with the exponent letter D read as E.
std::string as_strtod_text(std::string_view line)
{
    std::string text;
    for (const char c : after_blanks(line)) {
        if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') text += c;
        else if (c == 'e' || c == 'E' || c == 'd' || c == 'D') text += 'e';
        else break;
    }
    return text;
}

// The count of significant digits before the exponent: leading and
// trailing zeros do not count.
std::size_t significant_digits(std::string_view number)
{
    std::string digits;
    for (const char c : number.substr(0, number.find('e')))
        if (c >= '0' && c <= '9') digits += c;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    return digits.find_last_not_of('0') - first + 1;
}

// What a double says about the rounded reply, when it can say it surely:
// the rounded value (which may lie outside every target), or nothing.
std::optional<double> double_reference(std::string_view line)
{
    const std::string text = as_strtod_text(line);
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return 0.0;  // no number: the reply counts as 0
    if (!std::isfinite(d) || std::fabs(d) > 1e10) return std::copysign(1e10, d);
    // A decimal of at most 15 significant digits is a half exactly when its
    // nearest double is one, so nearbyint rounds it as exactly as it can be.
    // Otherwise, below 2^34 a double is within 2^-18 of the decimal: one
    // further from a half than that rounds the same way.
    const auto consumed = static_cast<std::size_t>(end - text.c_str());
    const double fraction = d - std::floor(d);
    if (significant_digits(std::string_view(text).substr(0, consumed)) > 15 && std::fabs(fraction - 0.5) < 1e-5)
        return std::nullopt;
    return std::nearbyint(d);
}

void check_numeric(std::string_view line)
{
    const auto narrow = parse_numeric_reply(line, NumericTarget::int16);
    const auto wide = parse_numeric_reply(line, NumericTarget::int32);
    require(in_range(narrow, -32768, 32767), "numeric: 16-bit result in range");
    require(!narrow || narrow == wide, "numeric: a 16-bit value is the 32-bit value");

    const std::string_view text = after_blanks(line);
    if (!text.empty() && text[0] == '&') {
        require(narrow.has_value() && narrow == wide, "numeric: & forms never overflow");
        return;
    }
    // A minus sign in front negates the value; a half goes to the even
    // neighbour on both sides.
    if (!text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) {
        const std::string negated = "-" + std::string(text);
        const auto minus = parse_numeric_reply(negated, NumericTarget::int32);
        if (wide) require(minus == -*wide, "numeric: a minus sign negates");
        if (minus && *minus != INT32_MIN) require(wide == -*minus, "numeric: a minus sign negates");
    }
    if (const auto expected = double_reference(line)) {
        const double e = *expected;
        require(e >= -32768 && e <= 32767 ? narrow == static_cast<std::int32_t>(e) : !narrow,
                "numeric: 16-bit value as a double rounds it");
        require(e >= -2147483648.0 && e <= 2147483647.0 ? wide == static_cast<std::int32_t>(e) : !wide,
                "numeric: 32-bit value as a double rounds it");
    }
}

void check_text(std::string_view line)
{
    const std::string_view field = quorrel::text_reply_field(line);
    const std::string_view text = after_blanks(line);
    if (!text.empty() && text[0] == '"') {
        require(text.substr(1, field.size()) == field, "text: quoted field follows the quote");
        require(field.find('"') == std::string::npos, "text: no quote inside the quoted field");
        require(field.size() + 1 == text.size() || text[field.size() + 1] == '"',
                "text: quoted field runs to the next quote or the end");
        return;
    }
    require(text.substr(0, field.size()) == field, "text: field starts the reply");
    require(field.find(',') == std::string::npos, "text: field ends at the first comma");
    require(field.size() == text.size() || text[field.size()] == ',', "text: field runs to a comma or the end");
}

// The line as the one reply of a console; everything written is dropped.
class OneLine final : public platform::ConsoleSide {
public:
    explicit OneLine(std::string_view line) : line_(line) {}
    void write(std::string_view) override {}
    void flush() override {}
    std::optional<std::string> read_line() override
    {
        if (taken_) return std::nullopt;
        taken_ = true;
        return std::string(line_);
    }
    std::error_code read_failure() const override { return {}; }
    std::error_code write_failure() const override { return {}; }

private:
    std::string_view line_;
    bool taken_ = false;
};

bool hex_digits_only(std::string_view text)
{
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

void check_inword(std::string_view line)
{
    OneLine io(line);
    quorrel::StillClock clock;
    quorrel::Console console(io, clock, quorrel::ConsoleSettings{true, false});
    quorrel::Cells cell{};
    quorrel::inword(cell, console, "X", quorrel::base::x);

    // Each cell is hexval of two characters: 16 * (-48 .. 201) + (-48 .. 201).
    for (int k = 0; k < 4; ++k) {
        const std::int32_t c = quorrel::at(cell, quorrel::base::x + k);
        require(c >= -816 && c <= 3417, "inword: a cell from two characters");
    }
    const std::string_view field = quorrel::text_reply_field(line);
    if (field.size() <= 8 && hex_digits_only(field)) {
        const auto want =
            field.empty() ? 0u : static_cast<std::uint32_t>(std::stoul(std::string(field), nullptr, 16));
        require(quorrel::word_value(cell, quorrel::base::x) == want, "inword: hex digits give their word");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    check_numeric(line);
    check_text(line);
    check_inword(line);
    return 0;
}

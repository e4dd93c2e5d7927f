/*
 * Reads one number from the front of a text, in hexadecimal or decimal. scan_number skips blanks
 * and hands the position to the scanner for the format, which returns an outcome, a value and the
 * position reached. After a number that position is just past its last digit; after a bad one it
 * is where the number should have started, sign included. Nothing is kept between calls.
 */
#include "vantrel/number_scan.h"

namespace vantrel {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

ScanResult scan_hex(std::string_view text, std::size_t pos, std::uint64_t keep_mask)
{
    // The 0x counts as a prefix only when a hex digit follows it. "0x1F" gives 31, while "0xG"
    // gives 0 and stops at the x.
    const bool prefix = pos + 2 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X') &&
                        hex_digit(text[pos + 2]) >= 0;
    if (prefix) pos += 2;
    if (pos >= text.size() || hex_digit(text[pos]) < 0) return {ScanOutcome::bad, 0, pos};
    std::uint64_t value = 0;
    // With the mask 0xFFFF, "12345" ends as 0x2345: the top digit is shifted out, and a long
    // number is not an error.
    while (pos < text.size() && hex_digit(text[pos]) >= 0) {
        // Only the kept bits matter, so the value never grows past them.
        value = ((value << 4) | static_cast<std::uint64_t>(hex_digit(text[pos]))) & keep_mask;
        ++pos;
    }
    return {ScanOutcome::number, static_cast<std::int64_t>(value), pos};
}

ScanResult scan_decimal(std::string_view text, std::size_t pos)
{
    const std::size_t start = pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos >= text.size() || !is_decimal_digit(text[pos])) return {ScanOutcome::bad, 0, start};
    std::int64_t magnitude = 0;
    bool too_large = false;
    while (pos < text.size() && is_decimal_digit(text[pos])) {
        magnitude = magnitude * 10 + (text[pos] - '0');
        if (magnitude > 32768) {
            // The flag is needed because the capped magnitude, negated, would pass as a valid
            // -32768.
            too_large = true;
            magnitude = 32768;  // stays bounded however many digits follow
        }
        ++pos;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // A magnitude of 32768 gets this far for the sake of "-32768"; without the minus it is refused
    // here.
    if (too_large || value > 32767) return {ScanOutcome::bad, 0, start};
    return {ScanOutcome::number, value, pos};
}

}  // namespace

ScanResult scan_number(std::string_view rest, NumberFormat format)
{
    std::size_t pos = 0;
    while (pos < rest.size() && is_blank(rest[pos])) ++pos;
    // Empty or all-blank text is not an error: the outcome asks for another line.
    if (pos == rest.size()) return {ScanOutcome::need_line, 0, pos};
    switch (format) {
    case NumberFormat::hex_word: return scan_hex(rest, pos, 0xFFFFFFFFu);
    case NumberFormat::hex16: return scan_hex(rest, pos, 0xFFFFu);
    case NumberFormat::dec16: return scan_decimal(rest, pos);
    }
    return {ScanOutcome::bad, 0, pos};
}

std::string_view expectation(NumberFormat format)
{
    switch (format) {
    case NumberFormat::hex_word: return "Expected a hexadecimal number (lower 32 bits kept), try again\n";
    case NumberFormat::hex16: return "Expected a hexadecimal number (lower 16 bits kept), try again\n";
    case NumberFormat::dec16: return "Expected a decimal number from -32768 to 32767, try again\n";
    }
    return "Expected a number, try again\n";
}

}  // namespace vantrel

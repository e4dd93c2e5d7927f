// vantrel's reading of typed text on arbitrary bytes: the number scan in
// every format, each number checked against std::from_chars, and whether a
// run of bytes makes a whole key press.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "vantrel/key_sequence.h"
#include "vantrel/number_scan.h"

namespace {

using vantrel::NumberFormat;
using vantrel::ScanOutcome;

// These are the six characters std::isspace accepts in the C locale, spelled out so that bytes
// above 0x7F, negative where char is signed, are simply not blanks.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_dec(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return is_dec(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The value of the last `keep` hex digits of a run of digits.
std::int64_t low_hex_digits(std::string_view digits, std::size_t keep)
{
    // Dropping leading digits keeps the low end of the number: "12345" with keep 4 becomes "2345".
    // With at most 8 digits left, the 64-bit parse below cannot overflow.
    if (digits.size() > keep) digits.remove_prefix(digits.size() - keep);
    std::uint64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return static_cast<std::int64_t>(value);
}

// start is the index of the first character that is not a blank. The scan gets the whole text,
// blanks included, so r.end counts from the beginning of text, not from start.
void check_hex(std::string_view text, std::size_t start, NumberFormat format)
{
    const auto r = vantrel::scan_number(text, format);
    const bool starts_number = start < text.size() && is_hex(text[start]);
    if (!starts_number) {
        require(r.outcome == ScanOutcome::bad, "hex: bad text is bad");
        return;
    }
    require(r.outcome == ScanOutcome::number, "hex: a digit starts a number");
    require(r.end > start && r.end <= text.size(), "hex: end within the text");
    require(r.end == text.size() || !is_hex(text[r.end]), "hex: the number ends at a non-digit");
    std::string_view digits = text.substr(start, r.end - start);
    // The prefix goes only when something follows it. For a bare "0x" the scan has to end after
    // the "0", since an "x" left in digits fails the next check.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.remove_prefix(2);
    for (char c : digits) require(is_hex(c), "hex: only digits after the prefix");
    // Extra digits are no error in hex: "0x12345" must give 0x2345 in hex16 and 0x12345 in
    // hex_word.
    const std::size_t keep = format == NumberFormat::hex16 ? 4 : 8;
    require(r.value == low_hex_digits(digits, keep), "hex: value of the kept digits");
}

void check_dec(std::string_view text, std::size_t start)
{
    const auto r = vantrel::scan_number(text, NumberFormat::dec16);
    std::size_t digits_at = start;
    if (digits_at < text.size() && (text[digits_at] == '+' || text[digits_at] == '-')) ++digits_at;
    // A sign alone, or two signs as in "+-5", is bad text.
    if (digits_at >= text.size() || !is_dec(text[digits_at])) {
        require(r.outcome == ScanOutcome::bad, "dec: bad text is bad");
        return;
    }
    std::size_t end = digits_at;
    while (end < text.size() && is_dec(text[end])) ++end;
    // from_chars takes a minus sign but no plus sign.
    const std::size_t from = text[start] == '+' ? digits_at : start;
    // The 16-bit type sets the range: "-32768" and "32767" parse, while "32768" makes from_chars
    // return an error, and the scan must then say bad.
    std::int16_t expected = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + from, text.data() + end, expected);
    if (ec != std::errc{}) {
        require(r.outcome == ScanOutcome::bad, "dec: out of range is bad");
        return;
    }
    require(ptr == text.data() + end, "dec: reference read every digit");
    require(r.outcome == ScanOutcome::number, "dec: a number in range");
    require(r.end == end, "dec: the number ends at a non-digit");
    require(r.value == expected, "dec: value");
}

// Once the bytes make a whole key, more bytes do not undo it.
void check_key(std::string_view bytes)
{
    // The loop below tries every prefix, so the bytes looked at grow with the square of the
    // length; the cap bounds that.
    if (bytes.size() > 64) bytes = bytes.substr(0, 64);
    require(!vantrel::key_complete({}), "key: no bytes make no key");
    bool complete = false;
    for (std::size_t n = 1; n <= bytes.size(); ++n) {
        const bool now = vantrel::key_complete(bytes.substr(0, n));
        // Fails only when the prefix one byte shorter was whole and this one is not.
        require(now || !complete, "key: a whole key stays whole");
        complete = now;
    }
    // Without the cast, a signed char above 0x7F would be negative and pass as plain.
    if (!bytes.empty() && static_cast<unsigned char>(bytes[0]) < 0x80 && bytes[0] != '\x1b')
        require(vantrel::key_complete(bytes.substr(0, 1)), "key: one plain character is a key");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start < text.size() && is_blank(text[start])) ++start;
    // Empty input comes here too, as start and size are both 0.
    if (start == text.size()) {
        for (auto format : {NumberFormat::hex_word, NumberFormat::hex16, NumberFormat::dec16}) {
            const auto r = vantrel::scan_number(text, format);
            require(r.outcome == ScanOutcome::need_line, "only blanks need a line");
        }
    } else {
        check_hex(text, start, NumberFormat::hex_word);
        check_hex(text, start, NumberFormat::hex16);
        check_dec(text, start);
    }
    check_key(text);
    return 0;
}

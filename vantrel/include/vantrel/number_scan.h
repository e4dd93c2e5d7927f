// Taking a number from typed text the way scanf does: blanks and line ends
// before it are skipped, the number ends at the first character that cannot
// continue it, and what follows stays for the next read. Pure functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vantrel {

enum class NumberFormat {
    hex_word,  // "%lX": hexadecimal, lower 32 bits kept
    hex16,     // "%X":  hexadecimal, lower 16 bits kept
    dec16,     // "%d":  signed decimal, -32768 to 32767
};

enum class ScanOutcome {
    number,     // a number was taken: `value`, and `end` just past it
    need_line,  // only blanks are left: the number is on a later line
    bad,        // the first character after the blanks starts no number of the format
};

struct ScanResult {
    ScanOutcome outcome;
    std::int64_t value = 0;
    std::size_t end = 0;
};

// Hexadecimal: digits in either case, an optional 0x or 0X prefix when a
// digit follows it, no sign. Decimal: an optional + or - right before the
// digits; a value outside the 16-bit range is bad.
ScanResult scan_number(std::string_view rest, NumberFormat format);

// The one-line note shown after bad text, ending in a line end.
std::string_view expectation(NumberFormat format);

}  // namespace vantrel

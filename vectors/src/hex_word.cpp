/*
 * Reads one to eight hexadecimal digits of either case into a Word and gives nothing for other
 * text, so a sign, a space or a 0x prefix is refused.
 */
#include "vectors/hex_word.h"

namespace vectors {

std::optional<Word> hex_word(std::string_view text)
{
    if (text.empty() || text.size() > 8) return std::nullopt;
    Word value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<Word>(digit);
    }
    return value;
}

}  // namespace vectors

/*
 * Converts words between typed hexadecimal text, cells, shown text and 32-bit values. A word is
 * four cells with the low byte first, while text runs from the top byte down, so the loops over
 * text count cells downwards.
 */
#include "quorrel/cells.h"


namespace quorrel {

// No character is refused: 'A' gives 65 - 48 - 7 = 10, but 'a' gives 42, so a cell can end up
// outside 0 to 255.
std::int16_t hexval(std::string_view text)
{
    std::int16_t v = 0;
    for (const char ch : text) {
        int digit = static_cast<unsigned char>(ch) - 48;
        if (digit > 9) digit -= 7;
        v = to_int16(16 * static_cast<std::int64_t>(v) + digit);
    }
    return v;
}

void fill_word_from_reply(Cells& cells, Base w, std::string_view reply)
{
    // Only the first eight characters count.
    std::string text(reply.size() < 8 ? 8 - reply.size() : 0, '0');
    // Short replies are filled with zeros on the left: "1F" becomes "0000001F" and sets only the
    // low cell, and an empty reply gives 0.
    text.append(reply.substr(0, 8));
    for (int k = 3; k >= 0; --k) {
        const auto pair_at = static_cast<std::size_t>(2 * (3 - k));
        at(cells, w + k) = hexval(std::string_view(text).substr(pair_at, 2));
    }
}

std::string cell_hex(std::int32_t value)
{
    std::uint32_t shown = static_cast<std::uint32_t>(value);
    // A negative 16-bit value shows as four digits, -16 as FFF0, not as eight.
    if (value < 0 && value >= -32768) shown &= 0xFFFFu;
    static constexpr char digits[] = "0123456789ABCDEF";
    char text[8];
    std::size_t start = sizeof text;
    do {
        text[--start] = digits[shown % 16];
        shown /= 16;
    } while (shown != 0);
    return std::string(text + start, text + sizeof text);
}

std::string cell_group(std::int32_t value)
{
    std::string group;
    if (value < 16) group += '0';
    group += cell_hex(value);
    group += ' ';
    return group;
}

std::string format_cells(const Cells& cells, Base w, int n)
{
    std::string out;
    for (Base i = w + n - 1; i >= w; --i) out += cell_group(at(cells, i));
    return out;
}

void copyword(Cells& cells, Base dst, Base src)
{
    for (int k = 0; k < 4; ++k) at(cells, dst + k) = at(cells, src + k);
}

// Works modulo 2^32 from the top cell down: cells 1, 2, 0, 0 give 2 * 256 + 1 = 513. A cell above
// 255 carries into the higher bytes.
std::uint32_t word_value(const Cells& cells, Base w)
{
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k) value = value * 256u + static_cast<std::uint32_t>(at(cells, w + k));
    return value;
}

std::uint32_t word_value(const WordCells& word)
{
    std::uint32_t value = 0;
    for (auto cell = word.rbegin(); cell != word.rend(); ++cell)
        value = value * 256u + static_cast<std::uint32_t>(*cell);
    return value;
}

void set_word(Cells& cells, Base w, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k) {
        at(cells, w + k) = static_cast<std::int32_t>(value & 0xFFu);
        value >>= 8;
    }
}

}  // namespace quorrel

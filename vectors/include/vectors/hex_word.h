// A word read from its text in hexadecimal, as records, probe's answers and
// the JSON form give it.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "vectors/authentication.h"

namespace vectors {

namespace hex_word_detail {

// A digit's value by table, or 16 for a byte that is none: tests on ranges
// mispredict.
inline constexpr auto digits = [] {
    std::array<std::uint8_t, 256> t{};
    for (auto& d : t) d = 16;
    for (int c = 0; c < 10; ++c) t[static_cast<std::size_t>('0' + c)] = static_cast<std::uint8_t>(c);
    for (int c = 0; c < 6; ++c) {
        t[static_cast<std::size_t>('A' + c)] = static_cast<std::uint8_t>(10 + c);
        t[static_cast<std::size_t>('a' + c)] = static_cast<std::uint8_t>(10 + c);
    }
    return t;
}();

// Eight digits, the text of nearly every word, read as one 64-bit number,
// its first byte the lowest whatever the machine's byte order.
inline std::optional<Word> eight_digits(std::string_view text)
{
    std::uint64_t x;
    std::memcpy(&x, text.data(), sizeof x);
    if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
    constexpr std::uint64_t ones = 0x0101010101010101u, high = ones * 0x80u;
    if ((x & high) != 0) return std::nullopt;
    // Each byte below 0x80: adding 0x80 - lo sets its high bit when it is at
    // least lo, and carries into no other byte.
    auto at_least = [](std::uint64_t v, std::uint64_t lo) { return (v + ones * (0x80u - lo)) & high; };
    const std::uint64_t digit = at_least(x, '0') & ~at_least(x, '9' + 1);
    const std::uint64_t folded = x | (ones * 0x20u);  // A to F as a to f
    const std::uint64_t letter = at_least(folded, 'a') & ~at_least(folded, 'f' + 1);
    if ((digit | letter) != high) return std::nullopt;
    // A digit's value is its low four bits; a letter's, those and 9.
    const std::uint64_t nibbles = (x & (ones * 0x0Fu)) + (letter >> 7) * 9;
    // The bytes paired: the first of each pair the high half of a byte.
    const std::uint64_t pairs = ((nibbles & 0x00FF00FF00FF00FFu) << 4) | ((nibbles >> 8) & 0x00FF00FF00FF00FFu);
    return static_cast<Word>(((pairs & 0xFF) << 24) | (((pairs >> 16) & 0xFF) << 16) | (((pairs >> 32) & 0xFF) << 8) |
                             ((pairs >> 48) & 0xFF));
}

}  // namespace hex_word_detail

// The word that one to eight hexadecimal digits, of either case, spell;
// nothing for any other text (empty, longer, a sign, a space, "0x").
// Inline, as a check reads millions: the caller keeps the word in registers.
inline std::optional<Word> hex_word(std::string_view text)
{
    if (text.size() == 8) return hex_word_detail::eight_digits(text);
    if (text.empty() || text.size() > 8) return std::nullopt;
    Word value = 0;
    unsigned bad = 0;
    for (const char c : text) {
        const std::uint8_t digit = hex_word_detail::digits[static_cast<unsigned char>(c)];
        bad |= digit & 16u;
        value = value * 16 + (digit & 15u);
    }
    if (bad != 0) return std::nullopt;
    return value;
}

}  // namespace vectors

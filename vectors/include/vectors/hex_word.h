// A word read from its text in hexadecimal, as records, probe's answers and
// the JSON form give it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "vectors/authentication.h"

namespace vectors {

// A digit's value by table, or 16 for a byte that is none: a check read
// spends much of its time reading words, and tests on ranges mispredict.
inline constexpr std::array<std::uint8_t, 256> hex_digit_value = [] {
    std::array<std::uint8_t, 256> t{};
    for (auto& d : t) d = 16;
    for (int c = 0; c < 10; ++c) t[static_cast<std::size_t>('0' + c)] = static_cast<std::uint8_t>(c);
    for (int c = 0; c < 6; ++c) {
        t[static_cast<std::size_t>('A' + c)] = static_cast<std::uint8_t>(10 + c);
        t[static_cast<std::size_t>('a' + c)] = static_cast<std::uint8_t>(10 + c);
    }
    return t;
}();

// The word that one to eight hexadecimal digits, of either case, spell;
// nothing for any other text (empty, longer, a sign, a space, "0x").
// Inline: a file of vectors is millions of words.
inline std::optional<Word> hex_word(std::string_view text)
{
    if (text.empty() || text.size() > 8) return std::nullopt;
    Word value = 0;
    unsigned bad = 0;
    if (text.size() == 8) {
        // Eight digits, as nearly every word is written: a loop of a known
        // length, unrolled.
        for (std::size_t i = 0; i < 8; ++i) {
            const std::uint8_t digit = hex_digit_value[static_cast<unsigned char>(text[i])];
            bad |= digit & 16u;
            value = value << 4 | (digit & 15u);
        }
        if (bad != 0) return std::nullopt;
        return value;
    }
    for (const char c : text) {
        const std::uint8_t digit = hex_digit_value[static_cast<unsigned char>(c)];
        bad |= digit & 16u;
        value = value << 4 | (digit & 15u);
    }
    if (bad != 0) return std::nullopt;
    return value;
}

}  // namespace vectors

#include "vectors/hex_word.h"

#include <array>
#include <cstdint>

namespace vectors {

std::optional<Word> hex_word(std::string_view text)
{
    if (text.empty() || text.size() > 8) return std::nullopt;
    // A digit's value by table, or 16 for a byte that is none: a check read
    // spends much of its time here, and tests on ranges mispredict.
    static constexpr auto digits = [] {
        std::array<std::uint8_t, 256> t{};
        for (auto& d : t) d = 16;
        for (int c = 0; c < 10; ++c) t[static_cast<std::size_t>('0' + c)] = static_cast<std::uint8_t>(c);
        for (int c = 0; c < 6; ++c) {
            t[static_cast<std::size_t>('A' + c)] = static_cast<std::uint8_t>(10 + c);
            t[static_cast<std::size_t>('a' + c)] = static_cast<std::uint8_t>(10 + c);
        }
        return t;
    }();
    Word value = 0;
    unsigned bad = 0;
    for (const char c : text) {
        const std::uint8_t digit = digits[static_cast<unsigned char>(c)];
        bad |= digit & 16u;
        value = value * 16 + (digit & 15u);
    }
    if (bad != 0) return std::nullopt;
    return value;
}

}  // namespace vectors

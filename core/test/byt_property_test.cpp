// Byte conditioning on random words with many 0x00 and 0xFF bytes.
#include <gtest/gtest.h>

#include <random>

#include "maa/modmul.h"

namespace {

using u32 = std::uint32_t;

u32 byte_of_pair(u32 x, u32 y, int i)  // byte 0 is the top byte of x
{
    const u32 w = i < 4 ? x : y;
    return (w >> (8 * (3 - i % 4))) & 0xFFu;
}

TEST(Byt, ReplacesExactlyTheFlaggedBytesByThePatternSoFar)
{
    std::mt19937 gen(8731);
    std::uniform_int_distribution<u32> any;
    const u32 choices[] = {0x00, 0xFF, 0x01, 0xFE, 0x7F, 0x80};
    maa::Registers reg;
    for (int n = 0; n < 50000; ++n) {
        u32 x = 0, y = 0;
        for (int i = 0; i < 4; ++i) {
            // Two of the six choices are flagged bytes, so replacements are frequent; every third
            // x and every fifth y is uniformly random instead.
            x = (x << 8) | (n % 3 == 0 ? any(gen) & 0xFFu : choices[any(gen) % 6]);
            y = (y << 8) | (n % 5 == 0 ? any(gen) & 0xFFu : choices[any(gen) % 6]);
        }
        maa::byt(reg, x, y);
        ASSERT_LE(reg.pat, 0xFFu);
        u32 p = 0;
        bool all_flagged = true;
        for (int i = 0; i < 8; ++i) {
            const u32 before = byte_of_pair(x, y, i);
            const u32 after = byte_of_pair(reg.u, reg.l, i);
            const bool flagged = before == 0x00 || before == 0xFF;
            all_flagged = all_flagged && flagged;
            p = 2 * p + (flagged ? 1 : 0);
            ASSERT_EQ((reg.pat >> (7 - i)) & 1u, flagged ? 1u : 0u);
            // One XOR covers both replacements: 00 ^ p is p, and FF ^ p is FF - p because p fits a
            // byte.
            ASSERT_EQ(after, flagged ? (before ^ p) : before) << std::hex << x << " " << y;
            // Until an eighth flagged byte p stays below FF, and it is odd at a replacement, so
            // neither p nor its complement is 00 or FF. With all eight flagged p ends at FF, and
            // the last byte turns from 00 to FF or from FF to 00.
            if (i < 7 || !all_flagged) {
                ASSERT_TRUE(after != 0x00 && after != 0xFF);
            }
        }
    }
}

}  // namespace

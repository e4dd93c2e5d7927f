// The inner words that each product and byt report, as a picture shows
// them: each equal to what whole 64-bit arithmetic says that step makes,
// and the result equal to the plain function's.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "maa/modmul.h"
#include "maa_test/reference.h"

namespace {

using maa_ref::u32;
using maa_ref::u64;

struct Operands {
    u32 a, b;
};

// The edge rows of the products' table, then random pairs, some with an
// upper word at or above 2^31 where mul2 and mul2a part.
std::vector<Operands> operands()
{
    std::vector<Operands> pairs = {
        {0x00000000u, 0x12345678u}, {1, 1},
        {0xFFFFFFFFu, 1},           {0xFFFFFFFEu, 1},
        {0x7FFFFFFFu, 2},           {0x80000000u, 2},
        {0x00010000u, 0x00010000u}, {0x80000000u, 0x80000000u},
        {0x80000001u, 0x80000001u}, {0xFFFFFFFFu, 0x80000000u},
        {0x0001FFFFu, 0x0001FFFFu}, {0x12345678u, 0x9ABCDEF0u},
        {0xFFFFFFFEu, 0xFFFFFFFEu}, {0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    std::mt19937 gen(20261225);
    std::uniform_int_distribution<u32> any;
    for (int i = 0; i < 20000; ++i) pairs.push_back({any(gen), any(gen)});
    // Operands of at least C0000000 give an upper word of at least 90000000, so doubling it loses
    // a bit in each of these pairs.
    for (int i = 0; i < 2000; ++i) pairs.push_back({any(gen) | 0xC0000000u, any(gen) | 0xC0000000u});
    return pairs;
}

TEST(InnerWords, EachProductReportsTheWordsOfItsFolds)
{
    // The three products share these registers, and each one overwrites u and l with the same full
    // product.
    maa::Registers r;
    for (const auto& [a, b] : operands()) {
        SCOPED_TRACE(testing::Message() << std::hex << a << " * " << b);
        const u64 p = maa_ref::product(a, b);
        const u32 u = maa_ref::upper(p), l = maa_ref::lower(p);

        // For FFFFFFFE squared the product is FFFFFFFC:00000004. Its halves sum to 2^32, so s = 0,
        // car = 1 and the result is 1.
        const maa::Mul1Words m1 = maa::mul1_words(r, a, b);
        ASSERT_EQ((std::vector<u64>{m1.u, m1.l, m1.s, m1.car}),
                  (std::vector<u64>{u, l, (u64{u} + l) & 0xFFFFFFFFu, (u64{u} + l) >> 32}));
        ASSERT_EQ(m1.result, maa_ref::mul1(a, b));

        // f cannot wrap: u is at most FFFFFFFE, so when car1 is 1 the wrapped d is at most
        // FFFFFFFC. For FFFFFFFF squared, u = FFFFFFFE and l = 1 give d = FFFFFFFC, f = FFFFFFFE
        // and s = FFFFFFFF, with no second carry.
        const u64 d = (u64{u} * 2) & 0xFFFFFFFFu, car1 = u >> 31, f = d + 2 * car1;
        const maa::Mul2Words m2 = maa::mul2_words(r, a, b);
        ASSERT_EQ((std::vector<u64>{m2.u, m2.l, m2.d, m2.car1, m2.f, m2.s, m2.car2}),
                  (std::vector<u64>{u, l, d, car1, f, (f + l) & 0xFFFFFFFFu, (f + l) >> 32}));
        ASSERT_EQ(m2.result, maa_ref::mul2(a, b));

        // Here l is added to d itself, without the lost bit. FFFFFFFF squared therefore gives s =
        // FFFFFFFD, 2 less than in mul2.
        const maa::Mul2aWords m2a = maa::mul2a_words(r, a, b);
        ASSERT_EQ((std::vector<u64>{m2a.u, m2a.l, m2a.d, m2a.s, m2a.car}),
                  (std::vector<u64>{u, l, d, (d + l) & 0xFFFFFFFFu, (d + l) >> 32}));
        ASSERT_EQ(m2a.result, maa_ref::mul2a(a, b));
        // The registers hold the product afterwards, as the plain products leave them.
        ASSERT_EQ((std::vector<u32>{r.u, r.l}), (std::vector<u32>{u, l}));
    }
}

TEST(InnerWords, BytReportsItsBytesBeforeAndAfterAndItsPattern)
{
    // In the second row the pattern runs 0, 1, 3, 6, D, 1A, 35, 6A. The flagged bytes take 01, FF
    // - 3 = FC, FF - D = F2 and 35, while the others stay as they are. The first row flags all
    // eight bytes, so its last one becomes FF.
    const struct {
        u32 x, y;
        std::array<u32, 8> conditioned;
        u32 pat;
    } cases[] = {
        {0x00000000u, 0x00000000u, {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF}, 0xFF},
        {0xAB00FFCDu, 0xFFEF0001u, {0xAB, 0x01, 0xFC, 0xCD, 0xF2, 0xEF, 0x35, 0x01}, 0x6A},
        {0x7FFFFFFFu, 0x00000001u, {0x7F, 0xFE, 0xFC, 0xF8, 0x0F, 0x1F, 0x3F, 0x01}, 0x7E},
        {0x12345678u, 0x9ABCDEF0u, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0}, 0x00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.x << " " << c.y);
        maa::Registers r;
        const maa::BytWords b = maa::byt_words(r, c.x, c.y);
        const std::array<u32, 8> bytes = {c.x >> 24, c.x >> 16 & 0xFF, c.x >> 8 & 0xFF, c.x & 0xFF,
                                          c.y >> 24, c.y >> 16 & 0xFF, c.y >> 8 & 0xFF, c.y & 0xFF};
        EXPECT_EQ(b.bytes, bytes);
        EXPECT_EQ(b.conditioned, c.conditioned);
        EXPECT_EQ(b.pat, c.pat);
        // The arrays above do not show how the conditioned bytes are packed, so the words left in
        // u and l are compared with the reference as well.
        const maa_ref::Conditioned ref = maa_ref::byt(c.x, c.y);
        EXPECT_EQ((std::vector<u32>{r.u, r.l, r.pat}), (std::vector<u32>{ref.first, ref.second, ref.pattern}));
    }
}

}  // namespace

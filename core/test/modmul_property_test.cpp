// mul32, mul1, mul2 and mul2a against whole 64-bit products on many random
// operands, with operand families that reach the edges of their ranges.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "maa/modmul.h"
#include "maa_test/reference.h"

namespace {

using maa_ref::mod1;
using maa_ref::mod2;
using maa_ref::product;
using maa_ref::u32;
using maa_ref::u64;

struct Operands {
    u32 a, b;
};

// Random pairs, plus pairs whose product is a multiple of 2^32-1 or 2^32-2,
// one above such a multiple, or has its upper word at or above 2^31.
std::vector<Operands> operand_pairs()
{
    std::mt19937 gen(20261222);
    std::uniform_int_distribution<u32> any;
    std::vector<Operands> pairs;
    for (int i = 0; i < 200000; ++i) pairs.push_back({any(gen), any(gen)});
    for (int i = 0; i < 2000; ++i) {
        const u32 r = any(gen);
        pairs.push_back({0xFFFFFFFFu, r});  // multiple of 2^32-1
        // 2^32-1 = 65535 * 65537, so these products are multiples of it too.
        pairs.push_back({0xFFFFu * (r % 0x10001u + 1u), 0x10001u * ((r >> 16) % 0xFFFFu + 1u)});
        pairs.push_back({0xFFFFFFFEu, r});                            // multiple of 2^32-2
        pairs.push_back({0x7FFFFFFFu, 2u * (r % 0x7FFFFFFFu) + 2u});  // multiple of 2^32-2
        pairs.push_back({r | 0x80000000u, any(gen) | 0x80000000u});   // upper word >= 2^30
        pairs.push_back({0xFFFFFFFFu - (r & 0xFFu), 0xFFFFFFFFu - (r >> 24)});
    }
    pairs.push_back({0xFFFFFFFFu, 0xFFFFFFFFu});  // product one above a multiple of 2^32-2
    pairs.push_back({1, 1});
    pairs.push_back({0, 0});
    return pairs;
}

// The carry of every sum is the bit that the rule on top bits alone gives.
TEST(ModMul, CarryFollowsTheTopBitRule)
{
    for (const auto& [a, b] : operand_pairs()) {
        const u32 s = a + b;
        const u32 ta = a >> 31, tb = b >> 31, ts = s >> 31;
        const u32 rule = ta != tb ? (ts ^ 1u) : ta;
        ASSERT_EQ(maa::add32(a, b).carry, rule) << std::hex << a << " " << b;
        ASSERT_EQ(maa::add32(a, b).carry, (u64{a} + b) >> 32);
    }
}

TEST(ModMul, Mul32IsTheWholeProduct)
{
    maa::Registers reg;
    for (const auto& [a, b] : operand_pairs()) {
        maa::mul32(reg, a, b);
        const u64 p = product(a, b);
        ASSERT_EQ(reg.u, static_cast<u32>(p >> 32)) << std::hex << a << " " << b;
        ASSERT_EQ(reg.l, static_cast<u32>(p)) << std::hex << a << " " << b;
    }
}

TEST(ModMul, AgreesWithWholeProductFolding)
{
    maa::Registers reg;
    for (const auto& [a, b] : operand_pairs()) {
        ASSERT_EQ(maa::mul1(reg, a, b), maa_ref::mul1(a, b)) << std::hex << a << " " << b;
        ASSERT_EQ(maa::mul2(reg, a, b), maa_ref::mul2(a, b)) << std::hex << a << " " << b;
        ASSERT_EQ(maa::mul2a(reg, a, b), maa_ref::mul2a(a, b)) << std::hex << a << " " << b;
    }
}

// A modular multiplication and its modulus. The result is congruent to the
// product; it is 0 only for the product 0, and a nonzero multiple of the
// modulus gives the modulus itself. Where the residue plus the modulus still
// fits a word (1 for mul2), either may come; otherwise the residue.
struct Folding {
    const char* name;
    u32 (*multiply)(maa::Registers&, u32, u32);
    u64 modulus;
};

TEST(ModMul, Mul1AndMul2RangeAndResidue)
{
    const Folding foldings[] = {{"mul1", maa::mul1, mod1}, {"mul2", maa::mul2, mod2}};
    maa::Registers reg;
    for (const Folding& f : foldings) {
        SCOPED_TRACE(f.name);
        int multiples = 0;
        for (const auto& [a, b] : operand_pairs()) {
            const u64 p = product(a, b);
            const u64 residue = p % f.modulus;
            const u32 r = f.multiply(reg, a, b);
            ASSERT_EQ(r % f.modulus, residue) << std::hex << a << " " << b;
            if (p == 0) {
                ASSERT_EQ(r, 0u);
            } else if (residue == 0) {
                ++multiples;
                ASSERT_EQ(r, f.modulus) << std::hex << a << " " << b;
            } else if (residue + f.modulus <= 0xFFFFFFFFu) {
                ASSERT_TRUE(r == residue || r == residue + f.modulus) << std::hex << a << " " << b;
            } else {
                ASSERT_LT(r, f.modulus);
            }
        }
        EXPECT_GT(multiples, 1000);
    }
}

TEST(ModMul, Mul2aEqualsMul2BelowTheRestriction)
{
    maa::Registers reg;
    int restricted = 0, outside = 0;
    for (const auto& [a, b] : operand_pairs()) {
        const u64 p = product(a, b);
        const u32 r2 = maa::mul2(reg, a, b);
        const u32 r2a = maa::mul2a(reg, a, b);
        if ((p >> 32) < 0x80000000u) {
            ++restricted;
            ASSERT_EQ(r2a, r2) << std::hex << a << " " << b;
        } else {
            ++outside;
            ASSERT_EQ(r2a % mod2, (p + mod2 - 2) % mod2) << std::hex << a << " " << b;
        }
    }
    EXPECT_GT(restricted, 1000);
    EXPECT_GT(outside, 1000);
}

}  // namespace

// The inner words quorrel's procedures keep when asked: the same words, in
// the same order, as the core's products and byt report, on random
// operands; and keeping them leaves the result and the fixed words as
// they are without.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "maa/modmul.h"
#include "quorrel/algorithm.h"
#include "quorrel/cells.h"
#include "quorrel/procedures.h"
#include "quorrel/step.h"
#include "quorrel/test/scripted.h"

namespace {

using namespace quorrel;
using u32 = std::uint32_t;

u32 v(const WordCells& cells) { return word_value(cells); }

// Six fixed pairs come first, then 3000 random ones and 500 with large operands. The seed is
// fixed, so a failing pair turns up again on the next run of the same build.
std::vector<std::pair<u32, u32>> operands()
{
    // Products at the edges of the 32-bit halves: 80000000 * 2 is exactly 2^32, upper half 1 and
    // lower half 0. FFFFFFFE squared has the halves FFFFFFFC and 4, which add up to 2^32: a sum of
    // 0 with a carry.
    std::vector<std::pair<u32, u32>> pairs = {{0, 0x12345678u},           {1, 1},
                                              {0xFFFFFFFFu, 1},           {0x80000000u, 2},
                                              {0xFFFFFFFEu, 0xFFFFFFFEu}, {0xFFFFFFFFu, 0xFFFFFFFFu}};
    std::mt19937 gen(1225);
    for (int i = 0; i < 3000; ++i) pairs.emplace_back(static_cast<u32>(gen()), static_cast<u32>(gen()));
    // With the two top bits set in both operands, the product is at least 9000000000000000, so
    // doubling its upper half always carries out of 32 bits. Plain random pairs seldom get that
    // far.
    for (int i = 0; i < 500; ++i)
        pairs.emplace_back(static_cast<u32>(gen()) | 0xC0000000u, static_cast<u32>(gen()) | 0xC0000000u);
    return pairs;
}

// All other cells start at zero, so two sets made from the same operands are equal and can later
// be compared whole.
Cells with_operands(u32 a, u32 b)
{
    Cells cell{};
    set_word(cell, base::x, a);
    set_word(cell, base::y, b);
    return cell;
}

TEST(InnerWords, KeptProductWordsAreTheCoresInnerWords)
{
    maa::Registers r;
    for (const auto& [a, b] : operands()) {
        SCOPED_TRACE(testing::Message() << std::hex << a << " * " << b);
        // One set goes through the calls that keep inner words, the other through the same calls
        // without. Both run all three products in turn, so x and y must still hold a and b after
        // each one.
        Cells kept_cells = with_operands(a, b), plain_cells = with_operands(a, b);

        Mul1Cells m1;
        mul1(kept_cells, base::res, base::x, base::y, &m1);
        mul1(plain_cells, base::res, base::x, base::y);
        // Comparing every cell, not just res, also shows a working word that keeping has
        // disturbed.
        ASSERT_EQ(kept_cells, plain_cells);
        const maa::Mul1Words c1 = maa::mul1_words(r, a, b);
        ASSERT_EQ((std::vector<u32>{v(m1.u), v(m1.l), v(m1.s), v(m1.car)}),
                  (std::vector<u32>{c1.u, c1.l, c1.s, c1.car}));

        Mul2Cells m2;
        mul2(kept_cells, base::res, base::x, base::y, &m2);
        mul2(plain_cells, base::res, base::x, base::y);
        ASSERT_EQ(kept_cells, plain_cells);
        const maa::Mul2Words c2 = maa::mul2_words(r, a, b);
        ASSERT_EQ((std::vector<u32>{v(m2.u), v(m2.l), v(m2.d), v(m2.car1), v(m2.f), v(m2.s), v(m2.car2)}),
                  (std::vector<u32>{c2.u, c2.l, c2.d, c2.car1, c2.f, c2.s, c2.car2}));

        Mul2aCells m2a;
        mul2a(kept_cells, base::res, base::x, base::y, &m2a);
        mul2a(plain_cells, base::res, base::x, base::y);
        ASSERT_EQ(kept_cells, plain_cells);
        const maa::Mul2aWords c2a = maa::mul2a_words(r, a, b);
        ASSERT_EQ((std::vector<u32>{v(m2a.u), v(m2a.l), v(m2a.d), v(m2a.s), v(m2a.car)}),
                  (std::vector<u32>{c2a.u, c2a.l, c2a.d, c2a.s, c2a.car}));
    }
}

TEST(InnerWords, KeptBytBytesAreTheCoresByteForByte)
{
    maa::Registers r;
    // The pairs run from bytes that are all 00 or all FF, through mixtures such as AB 00 FF CD, to
    // eight bytes that are neither.
    for (const auto& [x, y] : std::vector<std::pair<u32, u32>>{{0, 0},
                                                               {0xFFFFFFFFu, 0xFFFFFFFFu},
                                                               {0xAB00FFCDu, 0xFFEF0001u},
                                                               {0x00FF00FFu, 0xFF00FF00u},
                                                               {0x12345678u, 0x9ABCDEF0u},
                                                               {0x80000000u, 0x80000000u}}) {
        SCOPED_TRACE(testing::Message() << std::hex << x << " " << y);
        Cells kept_cells = with_operands(x, y), plain_cells = with_operands(x, y);
        const BytCells kept = byt_kept(kept_cells, pair::k1_res, pair::x_y);
        byt(plain_cells, pair::k1_res, pair::x_y);
        EXPECT_EQ(kept_cells, plain_cells);
        const maa::BytWords core = maa::byt_words(r, x, y);
        // EXPECT rather than ASSERT, so one wrong byte does not hide the others; the index printed
        // tells which it was.
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(static_cast<u32>(kept.bytes[i]), core.bytes[i]) << i;
            EXPECT_EQ(static_cast<u32>(kept.conditioned[i]), core.conditioned[i]) << i;
        }
        EXPECT_EQ(static_cast<u32>(kept.pat), core.pat);
    }
}

// The untraced step that keeps its values for the picture prints what the
// step without prints, leaves the same cells, and keeps the step's words.
TEST(InnerWords, TheUntracedStepKeepingItsValuesIsTheStepWithout)
{
    std::mt19937 gen(8731);
    for (int n = 0; n < 300; ++n) {
        Cells start{};
        // Each word takes one draw in the order listed; cells not named here stay zero.
        for (const Base w : {base::x, base::y, base::v, base::w, base::m, base::a, base::b, base::c, base::d})
            set_word(start, w, static_cast<u32>(gen()));
        Cells kept_cells = start, plain_cells = start;
        // Both consoles get the same clock readings, 250 ticks or about 13.73 seconds apart, so
        // the printed times cannot differ between the two runs.
        quorrel_test::Scripted kept("", quorrel_test::FakeClock({100, 350}));
        quorrel_test::Scripted plain("", quorrel_test::FakeClock({100, 350}));
        const StepValues s = untraced_mainloop_kept(kept_cells, kept.console);
        mainloop(plain_cells, plain.console, Trace::off);
        ASSERT_EQ(kept_cells, plain_cells);
        ASSERT_EQ(kept.out.str(), plain.out.str());
        // The kept v is the one the step began with, hence the comparison with the starting cells;
        // the two products below are compared with x and y as the step leaves them.
        ASSERT_EQ(v(s.v), word_value(start, base::v));
        ASSERT_EQ(v(s.x_mul1), word_value(plain_cells, base::x));
        ASSERT_EQ(v(s.y_mul2a), word_value(plain_cells, base::y));
    }
}

}  // namespace

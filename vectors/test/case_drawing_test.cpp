// The drawing of cases: each kind reaches what it aims at far more often
// than uniform words do, and the message lengths spread over the range.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "maa/mainloop.h"
#include "maa/modmul.h"
#include "maa/prelude.h"
#include "maa/state.h"
#include "maa/trace.h"
#include "vectors/case_drawing.h"

namespace {

using namespace vectors;

TEST(CaseDrawing, TheKindsTakeTurnsUnderTheirOwnNames)
{
    std::set<std::string_view> names;
    for (const CaseKind& kind : case_kinds) {
        EXPECT_FALSE(kind.name.empty());
        EXPECT_FALSE(kind.comment.empty()) << kind.name;
        EXPECT_TRUE(kind.key != nullptr && kind.length != nullptr) << kind.name;
        names.insert(kind.name);
    }
    EXPECT_EQ(names.size(), std::size(case_kinds));

    // Generator 2 takes every row in the table's order, generator 1 the
    // kinds of its frozen list.
    struct Case {
        int generator;
        std::vector<std::string_view> kinds;
    };
    std::vector<std::string_view> every_row;
    for (const CaseKind& kind : case_kinds) every_row.push_back(kind.name);
    const Case cases[] = {{latest_generator, every_row},
                          {first_generator, {std::begin(first_generator_kinds), std::end(first_generator_kinds)}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("generator " + std::to_string(c.generator));
        VectorDrawer drawer(7, 1, 4, c.generator);
        // Three full rounds of the list, so the second and third show that the order repeats. With
        // the five kinds of generator 1, i = 7 must give the kind at 7 % 5 = 2 with in_kind 7 / 5
        // = 1.
        for (std::size_t i = 0; i < 3 * c.kinds.size(); ++i) {
            const DrawnVector d = drawer.draw(i);
            EXPECT_EQ(d.kind->name, c.kinds[i % c.kinds.size()]) << i;
            // The place indexes the whole table even when the generator takes a shorter list, so
            // it is checked by address and not against i.
            EXPECT_EQ(d.kind, &case_kinds[d.place]) << i;
            EXPECT_EQ(d.in_kind, i / c.kinds.size()) << i;
        }
        EXPECT_EQ(c.kinds.front(), "uniform");
    }
}

// Draws indexes 0 to count - 1 in order. As the kinds take turns, the callers pass a multiple of
// the table's size to get equally many vectors of each kind.
std::vector<DrawnVector> draw(std::size_t count, std::uint64_t seed, std::size_t min = 1, std::size_t max = 64)
{
    VectorDrawer drawer(seed, min, max);
    std::vector<DrawnVector> drawn;
    for (std::size_t i = 0; i < count; ++i) drawn.push_back(drawer.draw(i));
    return drawn;
}

TEST(CaseDrawing, KeyBytesPutEachConditionedByteAndItsNeighbourInEveryPosition)
{
    // Only the keys matter here, so each message has a single block; this makes 80 keys of the
    // kind.
    const std::vector<DrawnVector> drawn = draw(80 * std::size(case_kinds), 3, 1, 1);
    std::set<std::pair<int, Word>> seen;  // (position, byte)
    int all_conditioned = 0;
    for (const DrawnVector& d : drawn) {
        if (d.kind->name != "key bytes") continue;
        for (int position = 0; position < 8; ++position) {
            const Word half = position < 4 ? d.message.j : d.message.k;
            // Positions 0 to 3 are the bytes of J and 4 to 7 those of K, most significant first:
            // position 5 is in K, shifted right by 24 - 8 * 1 = 16.
            seen.insert({position, (half >> (24 - 8 * (position % 4))) & 0xFFu});
        }
        maa::Registers r;
        maa::byt(r, d.message.j, d.message.k);
        all_conditioned += r.pat == 0xFF;
    }
    for (int position = 0; position < 8; ++position)
        for (const Word byte : {0x00u, 0xFFu, 0x01u, 0xFEu})
            EXPECT_TRUE(seen.count({position, byte})) << "byte " << byte << " never in position " << position;
    // Out of 80 keys. Were the key bytes uniform, all eight would be 00 or FF with a chance of
    // (2/256)^8, or 2^-56.
    EXPECT_GE(all_conditioned, 3);
}

// What one block's step meets, from the state before it.
struct StepEdges {
    bool operand_edge = false;      // X^M, Y^M, E+(Y^M) or E+(X^M) an edge word
    bool g_near_top = false;        // G at least 78000000
    bool both_folds_carry = false;  // u + l of MUL1 and 2u + l of MUL2A carry
};

// Works out the operands of one main loop step without changing the state, so it must get the
// state as it is before the block is taken in.
StepEdges edges_of(const maa::State& st, Word m)
{
    const std::set<Word> edge_words = {0x00000000u, 0x00000001u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    const Word e = maa::cyc(st.v) ^ st.w;
    const Word x = st.x ^ m, y = st.y ^ m;
    const Word f_add = e + y, g_add = e + x;
    // The factors cross over: F, which multiplies X, is made from Y, and G, which multiplies Y, is
    // made from X. Aiming a block at one product therefore moves the other too.
    const Word f = (f_add | st.a) & st.c, g = (g_add | st.b) & st.d;
    maa::Registers r;
    maa::mul32(r, x, f);
    // Read before the next mul32, which overwrites u and l in the same registers.
    const bool x_fold = maa::add32(r.u, r.l).carry != 0;
    maa::mul32(r, y, g);
    const bool y_fold = maa::add32(r.u + r.u, r.l).carry != 0;
    StepEdges s;
    // A uniform word is one of these six with a chance of 6 in 2^32, so uniform blocks hardly ever
    // meet this edge.
    s.operand_edge = edge_words.count(x) || edge_words.count(y) || edge_words.count(f_add) || edge_words.count(g_add);
    s.g_near_top = g >= 0x78000000u;
    s.both_folds_carry = x_fold && y_fold;
    return s;
}

TEST(CaseDrawing, ChosenBlocksMeetTheirKindsEdgeFarMoreOftenThanUniformBlocks)
{
    // What the step on an aimed block of each kind meets.
    struct Aim {
        std::string_view kind;
        bool StepEdges::*met;
    };
    const Aim aims[] = {{"operand edges", &StepEdges::operand_edge},
                        {"G near 2^31", &StepEdges::g_near_top},
                        {"carries", &StepEdges::both_folds_carry}};
    for (const CaseKind& kind : case_kinds) {
        const bool listed =
            std::any_of(std::begin(aims), std::end(aims), [&](const Aim& a) { return a.kind == kind.name; });
        // Checked both ways: a table row with an aim must be listed above, and a listed kind must
        // have one.
        EXPECT_EQ(listed, kind.aim != nullptr) << kind.name << ": a kind that aims its blocks has its aim here";
    }
    const std::vector<DrawnVector> drawn = draw(50 * std::size(case_kinds), 9);
    for (const Aim& aim : aims) {
        // Blocks of the kind, and of uniform vectors, that meet the aim.
        std::size_t kind_blocks = 0, kind_met = 0, uniform_blocks = 0, uniform_met = 0;
        for (const DrawnVector& d : drawn) {
            // The uniform vectors are the baseline, counted afresh for each aim.
            if (d.kind->name != aim.kind && d.kind != &uniform_case) continue;
            maa::State st;
            maa::DiscardTrace quiet;
            maa::open_message(st, d.message.j, d.message.k, quiet);
            for (const Word m : d.message.blocks) {
                // The edges are taken before mainloop2 moves the state on; the other way round,
                // the block would be judged against the state of the next step.
                const bool met = edges_of(st, m).*aim.met;
                (d.kind->name == aim.kind ? kind_blocks : uniform_blocks) += 1;
                (d.kind->name == aim.kind ? kind_met : uniform_met) += met;
                maa::mainloop2(st, m);
            }
        }
        SCOPED_TRACE(std::string(aim.kind));
        // Guards the ratios below against resting on a handful of blocks: 50 vectors must bring
        // more than six blocks each on average.
        ASSERT_GT(kind_blocks, 300u);
        // About half the blocks of the kind are chosen, and a chosen block
        // meets its aim nearly always.
        EXPECT_GT(kind_met * 10, kind_blocks * 4)
            << kind_met << " of " << kind_blocks << " against " << uniform_met << " of " << uniform_blocks;
        // The kind's rate must be more than four times the uniform rate, cross-multiplied to stay
        // in whole numbers and to allow a uniform count of zero. With 400 blocks on each side and
        // 50 uniform hits, 200 hits are too few and 201 pass.
        EXPECT_GT(kind_met * uniform_blocks, 4 * uniform_met * kind_blocks)
            << kind_met << " of " << kind_blocks << " against " << uniform_met << " of " << uniform_blocks;
    }
}

TEST(CaseDrawing, MessageLengthsStayInTheirRangeAndReachBothEnds)
{
    struct Case {
        std::size_t min, max;
    };
    // Besides the full range, these cover a single length at either end, ranges that start above
    // 1, and a very narrow one.
    for (const Case c : {Case{1, 256}, Case{1, 1}, Case{256, 256}, Case{17, 64}, Case{100, 120}, Case{2, 5}}) {
        RandomSource random(c.min * 1000 + c.max);
        std::set<std::size_t> seen;
        std::size_t total = 0, longest = 0;
        const std::size_t draws = 4000;
        for (std::size_t i = 0; i < draws; ++i) {
            const std::size_t n = block_count(random, c.min, c.max);
            // An assertion, so that a length out of range ends the test at once instead of failing
            // up to 4000 times.
            ASSERT_GE(n, c.min);
            ASSERT_LE(n, c.max);
            seen.insert(n);
            total += n;
            longest += n == c.max;
        }
        EXPECT_TRUE(seen.count(c.min)) << c.min << "-" << c.max;
        EXPECT_TRUE(seen.count(c.max)) << c.min << "-" << c.max;
        // The limits below fit only the full range; in 100-120, for instance, the mean could not
        // be under 48.
        if (c.min == 1 && c.max == 256) {
            // Mostly short messages, so a file stays small, and one in
            // sixteen of the longest.
            EXPECT_LT(total / draws, 48u);
            // One in sixteen of 4000 draws is 250, and the limit of 200 leaves room for chance.
            EXPECT_GT(longest, draws / 20);
            EXPECT_GT(seen.size(), 150u);
        }
    }
}

}  // namespace

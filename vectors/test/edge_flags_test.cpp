// The flags of a test name what its computation meets: each message below
// is made to meet one edge, and its flags must name it; a message of
// uniform words meets none of the rare ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "maa/prelude.h"
#include "maa/state.h"
#include "maa/trace.h"
#include "vectors/edge_flags.h"

namespace {

using namespace vectors;

// The X and Y that the prelude of the key leaves for the first step.
maa::State opened(Word j, Word k)
{
    maa::State st;
    maa::DiscardTrace quiet;
    maa::open_message(st, j, k, quiet);
    return st;
}

bool has(const std::vector<std::string>& flags, const std::string& flag)
{
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

TEST(EdgeFlags, AMessageMadeToMeetAnEdgeIsFlaggedWithIt)
{
    const Word j = 0x12345678, k = 0x9ABCDEF1;
    const maa::State st = opened(j, k);
    struct Case {
        Word j, k;
        std::vector<Word> blocks;
        std::string flag;
    };
    const std::vector<Case> cases = {
        {0x12005678, k, {1}, "KeyByte00"},
        {j, 0x9AFFDEF1, {1}, "KeyByteFF"},
        {0x00FF00FF, 0xFFFF0000, {1}, "KeyAll00FF"},
        {j, k, {st.x ^ 0xFFFFFFFFu}, "Mul1OperandFFFFFFFF"},
        {j, k, {st.x ^ 0x80000000u}, "Mul1Operand80000000"},
        {j, k, {st.x}, "Mul1Operand00000000"},
        {j, k, {st.y ^ 0xFFFFFFFEu}, "Mul2aOperandFFFFFFFE"},
        {j, k, {st.y ^ 0x00000001u}, "Mul2aOperand00000001"},
        {j, k, {0}, "OneBlock"},
        {j, k, std::vector<Word>(256, 7), "Blocks256"},
    };
    for (const Case& c : cases) EXPECT_TRUE(has(edge_flags({c.j, c.k, c.blocks}), c.flag)) << c.flag;
    // Not every message meets them.
    const std::vector<std::string> plain = edge_flags({j, k, {0x31415926, 0x27182818}});
    for (const std::string flag : {"KeyByte00", "KeyByteFF", "KeyAll00FF", "Mul1OperandFFFFFFFF", "OneBlock",
                                   "Blocks256", "Mul2aOperand00000001"})
        EXPECT_FALSE(has(plain, flag)) << flag;
    EXPECT_FALSE(has(edge_flags({j, k, std::vector<Word>(255, 7)}), "Blocks256"));
}

TEST(EdgeFlags, FlagsComeInTheOrderOfTheNotesEachNamedOnce)
{
    std::vector<std::string> names;
    for (const FlagNote& n : flag_notes()) names.push_back(n.name);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    const std::vector<std::string> flags = edge_flags({0x00FF00FF, 0xFFFF0000, {0}});
    std::size_t last = 0;
    for (const std::string& f : flags) {
        const auto at = static_cast<std::size_t>(std::find(names.begin(), names.end(), f) - names.begin());
        ASSERT_LT(at, names.size()) << f;
        EXPECT_GE(at, last) << f;
        last = at;
    }
}

}  // namespace

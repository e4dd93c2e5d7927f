#include "vectors/block_choice.h"

#include <algorithm>
#include <cstdint>

#include "maa/word.h"

namespace vectors {

namespace {

constexpr Word edge_words[] = {0x00000000u, 0x00000001u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
constexpr Word key_byte_choices[] = {0x00u, 0xFFu, 0x01u, 0xFEu};

// The words of the step on block m, from the state before it, as far as the
// choice needs them. The products are taken whole in 64 bits: the choice only
// aims, the authenticators compute.
struct StepPreview {
    Word e, x, y, f_add, g_add, f, g;
    std::uint64_t product_x, product_y;
};

StepPreview preview(const maa::State& st, Word m)
{
    StepPreview p{};
    p.e = maa::cyc(st.v) ^ st.w;
    p.x = st.x ^ m;
    p.y = st.y ^ m;
    p.f_add = p.e + p.y;
    p.g_add = p.e + p.x;
    p.f = (p.f_add | st.a) & st.c;
    p.g = (p.g_add | st.b) & st.d;
    p.product_x = std::uint64_t{p.x} * p.f;
    p.product_y = std::uint64_t{p.y} * p.g;
    return p;
}

std::uint64_t upper(std::uint64_t product) { return product >> 32; }
std::uint64_t lower(std::uint64_t product) { return product & 0xFFFFFFFFu; }

// A half of a conditioned key, each of its four bytes one of six picks: 00,
// FF, 01 and FE, or (two picks) a uniform byte; a half of an all-conditioned
// key takes only 00 and FF.
Word conditioned_half(RandomSource& random, bool all_conditioned)
{
    Word half = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t pick = random.below(all_conditioned ? 2 : 6);
        const Word byte = pick < std::size(key_byte_choices) ? key_byte_choices[pick] : random.word() & 0xFFu;
        half = (half << 8) | byte;
    }
    return half;
}

// A block's score for carries: 2 for each product whose fold carries (u + l
// of MUL1, 2u + l of MUL2A at or above 2^32), 1 for each sum before F and G
// that carries.
int carries_of(const maa::State& st, Word m)
{
    const StepPreview p = preview(st, m);
    const bool f_carry = p.f_add < p.e;
    const bool g_carry = p.g_add < p.e;
    const bool x_fold = upper(upper(p.product_x) + lower(p.product_x)) != 0;
    const bool y_fold = upper(2 * upper(p.product_y) + lower(p.product_y)) != 0;
    return 2 * int{x_fold} + 2 * int{y_fold} + int{f_carry} + int{g_carry};
}

}  // namespace

KeyHalves uniform_key(RandomSource& random)
{
    KeyHalves key;
    key.j = random.word();
    key.k = random.word();
    return key;
}

KeyHalves conditioned_key(RandomSource& random)
{
    const bool all_conditioned = random.below(8) == 0;
    KeyHalves key;
    key.j = conditioned_half(random, all_conditioned);
    key.k = conditioned_half(random, all_conditioned);
    return key;
}

std::size_t block_count(RandomSource& random, std::size_t min, std::size_t max)
{
    struct LengthClass {
        std::size_t first, last;
    };
    // Sixteenths: 8 of 1-4, 4 of 5-16, 2 of 17-64, 1 of 65-255, 1 of 256.
    constexpr LengthClass classes[16] = {{1, 4},   {1, 4},   {1, 4},    {1, 4},    {1, 4},  {1, 4},
                                         {1, 4},   {1, 4},   {5, 16},   {5, 16},   {5, 16}, {5, 16},
                                         {17, 64}, {17, 64}, {65, 255}, {256, 256}};
    const LengthClass c = classes[random.below(16)];
    std::size_t first = std::max(c.first, min);
    std::size_t last = std::min(c.last, max);
    if (first > last) {
        first = min;
        last = max;
    }
    return first + random.below(static_cast<std::uint32_t>(last - first + 1));
}

Word operand_edge_block(const maa::State& st, RandomSource& random)
{
    const Word edge = edge_words[random.below(std::size(edge_words))];
    const Word e = maa::cyc(st.v) ^ st.w;
    switch (random.below(4)) {
    case 0: return st.x ^ edge;         // X xor M is the edge
    case 1: return st.y ^ edge;         // Y xor M is the edge
    case 2: return st.y ^ (edge - e);   // E + (Y xor M) is the edge
    default: return st.x ^ (edge - e);  // E + (X xor M) is the edge
    }
}

// A block that makes G at least 78000000 (of D = 7DFEFBFF at most): of 64
// such blocks, with E + (X xor M) drawn with bits 30 to 27 set, the one that
// brings the upper word of the product (Y xor M) * G of MUL2A highest. How
// close that comes to 2^31 depends on the state, as X xor M and Y xor M
// share M.
Word g_near_top_block(const maa::State& st, RandomSource& random)
{
    // The preview's words that the choice reads, taken apart: E + (X xor M)
    // is the drawn word itself, Y xor M is X xor Y xor (that word - E). The
    // stream is copied into a local while the 64 are drawn, so that no store
    // to memory stands between one draw and the next (the same words, drawn
    // faster); the first of the highest wins, as in a scan in order.
    const Word e = maa::cyc(st.v) ^ st.w;
    const Word x_xor_y = st.x ^ st.y;
    RandomSource local = random;
    Word best = 0;
    std::uint64_t best_upper = 0;
    for (int i = 0; i < 64; ++i) {
        const Word g_add = local.word() | 0x78000000u;
        const Word y = x_xor_y ^ (g_add - e);
        const Word g = (g_add | st.b) & st.d;
        const std::uint64_t u = upper(std::uint64_t{y} * g);
        if (i == 0 || u > best_upper) {
            best = st.x ^ (g_add - e);
            best_upper = u;
        }
    }
    random = local;
    return best;
}

// The first of 64 uniform blocks that sets all four carries, or the one with
// the best score.
Word carries_block(const maa::State& st, RandomSource& random)
{
    constexpr int all_carries = 6;
    RandomSource local = random;  // as in g_near_top_block
    Word best = 0;
    int best_score = -1;
    for (int i = 0; i < 64 && best_score < all_carries; ++i) {
        const Word m = local.word();
        const int score = carries_of(st, m);
        if (score > best_score) {
            best = m;
            best_score = score;
        }
    }
    random = local;
    return best;
}

}  // namespace vectors

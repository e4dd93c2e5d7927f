/*
 * Computes the prelude of the Message Authenticator Algorithm on the cells, copying the
 * intermediate words into PreludeValues as it goes. condition_key turns J and K into J1, K1 and a
 * pattern; key_schedule raises J1 and K1 to powers under two moduli, combines these into the H
 * words and conditions them in pairs into X0, Y0, V0, W, S and T. The copies are taken at once
 * because the work cells and PAT are used again within the same run.
 */
#include "quorrel/key_schedule.h"

#include <span>

#include "quorrel/procedures.h"

namespace quorrel {

namespace {

// The prelude's powers in the work words, named power and modulus: _m1 by
// mul1 (modulo 2^32-1), _m2 by mul2 (modulo 2^32-2). The powers of K1 take
// the cells of those of J1 once H4, H6 and H8 are made.
constexpr Base j1_pow2_m1 = base::work, j1_pow4_m1 = base::work + 4;
constexpr Base j1_pow6_m1 = base::work + 8, j1_pow8_m1 = base::work + 12;
constexpr Base j1_pow2_m2 = base::work + 16, j1_pow4_m2 = base::work + 20;
constexpr Base j1_pow6_m2 = base::work + 24, j1_pow8_m2 = base::work + 28;
// The K1 layout is not the J1 layout cell for cell: work + 16 holds the square of J1 by mul2 first
// and the ninth power of K1 by mul1 later.
constexpr Base k1_pow2_m1 = base::work, k1_pow4_m1 = base::work + 4;
constexpr Base k1_pow5_m1 = base::work + 8, k1_pow7_m1 = base::work + 12;
constexpr Base k1_pow9_m1 = base::work + 16;
constexpr Base k1_pow2_m2 = base::work + 20, k1_pow4_m2 = base::work + 24;
constexpr Base k1_pow5_m2 = base::work + 28, k1_pow7_m2 = base::work + 32;
// This word ends at work + 39, so the work area needs at least 40 cells; the powers of J1 use 32.
constexpr Base k1_pow9_m2 = base::work + 36;

// Where power n of a key word lies by each modulus.
struct PowerCells {
    // Also the index into the arrays of ten, so it must stay at 9 or below.
    std::size_t n;
    Base m1, m2;
};

// Entries for powers that are not listed are left as they were.
void keep_powers(const Cells& cell, std::span<const PowerCells> powers, std::array<WordCells, 10>& by_mul1,
                 std::array<WordCells, 10>& by_mul2)
{
    for (const PowerCells& p : powers) {
        by_mul1[p.n] = word_cells(cell, p.m1);
        by_mul2[p.n] = word_cells(cell, p.m2);
    }
}

}  // namespace

void condition_key(Cells& cell, Base keys, PreludeValues& v)
{
    // A key pair holds J in its upper four cells and K in its lower four.
    v.j = word_cells(cell, keys + 4);
    v.k = word_cells(cell, keys);
    v.key_byt = byt_kept(cell, pair::j1_k1, keys);
    v.j_conditioned = word_cells(cell, base::j1);
    v.k_conditioned = word_cells(cell, base::k1);
    v.pattern = word_cells(cell, base::pat);
}

// Without a typed pattern, J1, K1 and PAT must already hold what condition_key left there. With
// one, the words at keys are taken as J1 and K1 themselves.
void key_schedule(Cells& cell, Base keys, std::optional<std::int32_t> typed_pattern, PreludeValues& v)
{
    if (typed_pattern) {
        // The whole typed number goes into the first cell, even above 255, and the other three are
        // cleared: P = 300 gives 300, 0, 0, 0.
        at(cell, base::pat) = *typed_pattern;
        for (int k = 1; k < 4; ++k) at(cell, base::pat + k) = 0;
    }
    v.p = word_cells(cell, base::pat);
    // A typed 2147483647 wraps to -2147483648 here, and the square below is
    // then taken modulo 2^32: Q = (P + 1)^2 mod 2^32 for every typed P.
    at(cell, base::pat) = wrapping_add(at(cell, base::pat), 1);
    v.p_plus_one = word_cells(cell, base::pat);
    // For P = 5, PAT is now 6 and Q is 36.
    mul1(cell, base::q, base::pat, base::pat);
    v.q = word_cells(cell, base::q);

    if (typed_pattern) {
        // Replaces the conditioned words that condition_key put into J1 and K1.
        for (int k = 0; k < 8; ++k) at(cell, pair::j1_k1 + k) = at(cell, keys + k);
    }
    v.j1 = word_cells(cell, base::j1);
    v.k1 = word_cells(cell, base::k1);

    // Powers of J1, then H4, H6 and H8.
    mul1(cell, j1_pow2_m1, base::j1, base::j1, &v.j1_mul1_kept[2]);
    mul2(cell, j1_pow2_m2, base::j1, base::j1, &v.j1_mul2_kept[2]);
    // Exponents add up: 4 = 2 + 2, 6 = 2 + 4, 8 = 2 + 6. Each modulus keeps its own chain, and the
    // two meet only in the xor that makes an H word.
    mul1(cell, j1_pow4_m1, j1_pow2_m1, j1_pow2_m1, &v.j1_mul1_kept[4]);
    mul2(cell, j1_pow4_m2, j1_pow2_m2, j1_pow2_m2, &v.j1_mul2_kept[4]);
    mul1(cell, j1_pow6_m1, j1_pow2_m1, j1_pow4_m1, &v.j1_mul1_kept[6]);
    mul2(cell, j1_pow6_m2, j1_pow2_m2, j1_pow4_m2, &v.j1_mul2_kept[6]);
    mul1(cell, j1_pow8_m1, j1_pow2_m1, j1_pow6_m1, &v.j1_mul1_kept[8]);
    mul2(cell, j1_pow8_m2, j1_pow2_m2, j1_pow6_m2, &v.j1_mul2_kept[8]);
    logic(cell, base::h4, j1_pow4_m1, j1_pow4_m2, logic_xor);
    logic(cell, base::h6, j1_pow6_m1, j1_pow6_m2, logic_xor);
    logic(cell, base::h8, j1_pow8_m1, j1_pow8_m2, logic_xor);
    const PowerCells j1_powers[] = {{2, j1_pow2_m1, j1_pow2_m2},
                                    {4, j1_pow4_m1, j1_pow4_m2},
                                    {6, j1_pow6_m1, j1_pow6_m2},
                                    {8, j1_pow8_m1, j1_pow8_m2}};
    // Must come before the powers of K1, which overwrite these cells.
    keep_powers(cell, j1_powers, v.j1_mul1, v.j1_mul2);
    v.h4 = word_cells(cell, base::h4);
    v.h6 = word_cells(cell, base::h6);
    v.h8 = word_cells(cell, base::h8);

    // Powers of K1, then HD, H5, H7 and H9.
    mul1(cell, k1_pow2_m1, base::k1, base::k1, &v.k1_mul1_kept[2]);
    mul2(cell, k1_pow2_m2, base::k1, base::k1, &v.k1_mul2_kept[2]);
    mul1(cell, k1_pow4_m1, k1_pow2_m1, k1_pow2_m1, &v.k1_mul1_kept[4]);
    mul2(cell, k1_pow4_m2, k1_pow2_m2, k1_pow2_m2, &v.k1_mul2_kept[4]);
    // The odd powers start from K1 times its fourth power; then 7 = 2 + 5 and 9 = 2 + 7.
    mul1(cell, k1_pow5_m1, base::k1, k1_pow4_m1, &v.k1_mul1_kept[5]);
    mul2(cell, k1_pow5_m2, base::k1, k1_pow4_m2, &v.k1_mul2_kept[5]);
    mul1(cell, k1_pow7_m1, k1_pow2_m1, k1_pow5_m1, &v.k1_mul1_kept[7]);
    mul2(cell, k1_pow7_m2, k1_pow2_m2, k1_pow5_m2, &v.k1_mul2_kept[7]);
    mul1(cell, k1_pow9_m1, k1_pow2_m1, k1_pow7_m1, &v.k1_mul1_kept[9]);
    mul2(cell, k1_pow9_m2, k1_pow2_m2, k1_pow7_m2, &v.k1_mul2_kept[9]);
    logic(cell, base::hd, k1_pow5_m1, k1_pow5_m2, logic_xor);
    // Q, and through it the pattern P, enters the H words only here.
    mul2(cell, base::h5, base::hd, base::q, &v.h5_kept);
    logic(cell, base::h7, k1_pow7_m1, k1_pow7_m2, logic_xor);
    logic(cell, base::h9, k1_pow9_m1, k1_pow9_m2, logic_xor);
    const PowerCells k1_powers[] = {{2, k1_pow2_m1, k1_pow2_m2},
                                    {4, k1_pow4_m1, k1_pow4_m2},
                                    {5, k1_pow5_m1, k1_pow5_m2},
                                    {7, k1_pow7_m1, k1_pow7_m2},
                                    {9, k1_pow9_m1, k1_pow9_m2}};
    keep_powers(cell, k1_powers, v.k1_mul1, v.k1_mul2);
    v.hd = word_cells(cell, base::hd);
    v.h5 = word_cells(cell, base::h5);
    v.h7 = word_cells(cell, base::h7);
    v.h9 = word_cells(cell, base::h9);

    v.x0y0_byt = byt_kept(cell, pair::x0_y0, pair::h4_h5);
    v.x0 = word_cells(cell, base::x0);
    v.y0 = word_cells(cell, base::y0);
    // Each BYT leaves its pattern in PAT, so it is copied before the next pair replaces it. P + 1
    // is lost here too, but Q has already been made from it.
    v.pat_x0y0 = word_cells(cell, base::pat);
    v.v0w_byt = byt_kept(cell, pair::v0_w, pair::h6_h7);
    v.v0 = word_cells(cell, base::v0);
    v.w = word_cells(cell, base::w);
    v.pat_v0w = word_cells(cell, base::pat);
    v.st_byt = byt_kept(cell, pair::s_t, pair::h8_h9);
    v.s = word_cells(cell, base::s);
    v.t = word_cells(cell, base::t);
    v.pat_st = word_cells(cell, base::pat);
}

PreludeValues compute_prelude(Cells& cell, Base keys, std::optional<std::int32_t> typed_pattern)
{
    // The keys are conditioned even when a pattern is typed; v then holds the conditioned words
    // beside the typed ones that the schedule used.
    PreludeValues v;
    condition_key(cell, keys, v);
    key_schedule(cell, keys, typed_pattern, v);
    return v;
}

}  // namespace quorrel

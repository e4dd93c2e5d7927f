// The values of one prelude: the key, its conditioning, the powers of J1 and
// K1, the H words and the six words derived from them.
#pragma once

#include <array>

#include "maa/modmul.h"
#include "maa/word.h"

namespace maa {

struct PreludeValues {
    Word j = 0, k = 0;                                       // the key halves given
    Word j_conditioned = 0, k_conditioned = 0, pattern = 0;  // byt(J, K)
    BytWords key_byt;
    // What the powers start from: the conditioned words and their pattern,
    // or in test mode the key halves as given and the P typed.
    Word j1 = 0, k1 = 0, p = 0;
    Word q = 0;  // (P + 1)^2
    // Powers by exponent, modulo 2^32-1 (mul1) and 2^32-2 (mul2): of J1 the
    // exponents 2, 4, 6, 8, of K1 2, 4, 5, 7, 9; the others stay 0.
    std::array<Word, 10> j1_mul1{}, j1_mul2{}, k1_mul1{}, k1_mul2{};
    // The inner words of each of those products, by the same exponents.
    std::array<Mul1Words, 10> j1_mul1_words{}, k1_mul1_words{};
    std::array<Mul2Words, 10> j1_mul2_words{}, k1_mul2_words{};
    Word h0 = 0, h4 = 0, h5 = 0, h6 = 0, h7 = 0, h8 = 0, h9 = 0;
    Mul2Words h5_words;                 // H5 = mul2(H0, Q)
    Word x0 = 0, y0 = 0, pat_x0y0 = 0;  // byt(H4, H5)
    Word v0 = 0, w = 0, pat_v0w = 0;    // byt(H6, H7)
    Word s = 0, t = 0, pat_st = 0;      // byt(H8, H9)
    BytWords x0y0_byt, v0w_byt, st_byt;
};

}  // namespace maa

/*
 * Turns a key into the starting words of a message. The key halves are conditioned, raised to
 * powers under two moduli, the two residues of a power are XORed into H words, and pairs of these
 * are conditioned again into X0 to T. Each result goes both to the state, for the steps that
 * follow, and to the returned values, from which the trace is printed.
 */
#include "maa/prelude.h"

#include <array>
#include <cstddef>

#include "maa/mainloop.h"
#include "maa/modmul.h"

namespace maa {

namespace {

void print_schedule(const PreludeValues& v, TraceSink& out)
{
    print_word(out, "H4", "H4= ", v.h4, " \n");
    print_word(out, "H6", "H6= ", v.h6, " \n");
    print_word(out, "H8", "H8= ", v.h8, " \n");
    print_word(out, "H0", "Hd= ", v.h0, " \n");
    print_word(out, "H5", "H5= ", v.h5, " \n");
    print_word(out, "H7", "H7= ", v.h7, " \n");
    print_word(out, "H9", "H9= ", v.h9, " \n");
    print_word(out, "X0", "X0= ", v.x0, "");
    print_word(out, "Y0", "  Y0= ", v.y0, "");
    print_word(out, "PAT_X0Y0", "  PAT= ", v.pat_x0y0, " \n");
    print_word(out, "V0", "V0= ", v.v0, "");
    print_word(out, "W", "  W= ", v.w, "");
    print_word(out, "PAT_V0W", "  PAT= ", v.pat_v0w, " \n");
    print_word(out, "S", "S= ", v.s, "");
    print_word(out, "T", "  T= ", v.t, "");
    print_word(out, "PAT_ST", "  PAT= ", v.pat_st, " \n");
}

}  // namespace

void key_schedule(State& st, PreludeValues& v)
{
    // A P from byt has eight bits, so Q is at most 10000 hex; a typed P of FFFF wraps Q to 0.
    v.q = (v.p + 1) * (v.p + 1);
    // Each power is kept with the inner words of its product.
    const auto kept_mul1 = [&st](std::array<Mul1Words, 10>& kept, std::size_t n, Word a, Word b) {
        kept[n] = mul1_words(st, a, b);
        return kept[n].result;
    };
    const auto kept_mul2 = [&st](std::array<Mul2Words, 10>& kept, std::size_t n, Word a, Word b) {
        kept[n] = mul2_words(st, a, b);
        return kept[n].result;
    };

    // Powers of J1, each modulo 2^32-1 (mul1) and modulo 2^32-2 (mul2).
    auto& j1p = v.j1_mul1;
    auto& j2p = v.j1_mul2;
    j1p[2] = kept_mul1(v.j1_mul1_words, 2, v.j1, v.j1);
    j2p[2] = kept_mul2(v.j1_mul2_words, 2, v.j1, v.j1);
    j1p[4] = kept_mul1(v.j1_mul1_words, 4, j1p[2], j1p[2]);
    j2p[4] = kept_mul2(v.j1_mul2_words, 4, j2p[2], j2p[2]);
    j1p[6] = kept_mul1(v.j1_mul1_words, 6, j1p[2], j1p[4]);
    j2p[6] = kept_mul2(v.j1_mul2_words, 6, j2p[2], j2p[4]);
    j1p[8] = kept_mul1(v.j1_mul1_words, 8, j1p[2], j1p[6]);
    j2p[8] = kept_mul2(v.j1_mul2_words, 8, j2p[2], j2p[6]);
    // The two residues differ only once a product has been reduced. J1 = 2, possible in test mode,
    // gives 16 under both moduli, so H4 is 0 and byt later makes X0 = 0103070F of it.
    v.h4 = j1p[4] ^ j2p[4];
    v.h6 = j1p[6] ^ j2p[6];
    v.h8 = j1p[8] ^ j2p[8];

    // Powers of K1; the fifth multiplies K1 itself by the fourth.
    auto& k1p = v.k1_mul1;
    auto& k2p = v.k1_mul2;
    k1p[2] = kept_mul1(v.k1_mul1_words, 2, v.k1, v.k1);
    k2p[2] = kept_mul2(v.k1_mul2_words, 2, v.k1, v.k1);
    k1p[4] = kept_mul1(v.k1_mul1_words, 4, k1p[2], k1p[2]);
    k2p[4] = kept_mul2(v.k1_mul2_words, 4, k2p[2], k2p[2]);
    k1p[5] = kept_mul1(v.k1_mul1_words, 5, v.k1, k1p[4]);
    k2p[5] = kept_mul2(v.k1_mul2_words, 5, v.k1, k2p[4]);
    k1p[7] = kept_mul1(v.k1_mul1_words, 7, k1p[2], k1p[5]);
    k2p[7] = kept_mul2(v.k1_mul2_words, 7, k2p[2], k2p[5]);
    k1p[9] = kept_mul1(v.k1_mul1_words, 9, k1p[2], k1p[7]);
    k2p[9] = kept_mul2(v.k1_mul2_words, 9, k2p[2], k2p[7]);
    v.h0 = k1p[5] ^ k2p[5];
    // The only use of Q, so a typed P reaches the results through H5 alone, and from there Y0 and
    // the first pattern.
    v.h5_words = mul2_words(st, v.h0, v.q);
    v.h5 = v.h5_words.result;
    v.h7 = k1p[7] ^ k2p[7];
    v.h9 = k1p[9] ^ k2p[9];

    // Every byt_words call overwrites u, l and pat, so its results are copied out before the next
    // call. For H4 = 00FF1234 and an H5 without 00 or FF bytes, X0 is 01FC1234 and the pattern C0.
    v.x0y0_byt = byt_words(st, v.h4, v.h5);
    v.x0 = st.x0 = st.u;
    v.y0 = st.y0 = st.l;
    v.pat_x0y0 = st.pat;
    v.v0w_byt = byt_words(st, v.h6, v.h7);
    v.v0 = st.v0 = st.u;
    v.w = st.w = st.l;
    v.pat_v0w = st.pat;
    v.st_byt = byt_words(st, v.h8, v.h9);
    v.s = st.s = st.u;
    v.t = st.t = st.l;
    v.pat_st = st.pat;
}

PreludeValues prelude(State& st, Word j, Word k, PreludeMode mode, TraceSink& out)
{
    PreludeValues v;
    v.j = j;
    v.k = k;
    v.key_byt = byt_words(st, j, k);
    v.j_conditioned = v.j1 = st.u;
    v.k_conditioned = v.k1 = st.l;
    v.pattern = v.p = st.pat;
    // The P of the key's conditioning; in test mode P is typed instead.
    if (mode == PreludeMode::test) print_word(out, "P= ", v.pattern, " \n");
    else print_word(out, "P", "P= ", v.pattern, " \n");

    // Replaces only what the powers start from; the conditioned words and their pattern stay in v
    // as byt gave them.
    if (mode == PreludeMode::test) {
        v.j1 = j;
        v.k1 = k;
        v.p = out.read_hex16("Enter P (2 hex): \n");
    }
    key_schedule(st, v);
    print_schedule(v, out);
    return v;
}

PreludeValues open_message(State& st, Word j, Word k, TraceSink& out)
{
    const PreludeValues v = prelude(st, j, k, PreludeMode::normal, out);
    // W, S and T need no copy, as the key schedule writes them in place. X0, Y0 and V0 keep their
    // values while the steps change X, Y and V.
    st.x = st.x0;
    st.y = st.y0;
    st.v = st.v0;
    abcd(st, out);
    return v;
}

}  // namespace maa

#include "maa/prelude.h"

#include "maa/mainloop.h"
#include "maa/modmul.h"

namespace maa {

void prelude(State& st, Word j, Word k, PreludeMode mode, TraceSink& out)
{
    byt(st, j, k);
    Word j1 = st.u;
    Word k1 = st.l;
    Word p = st.pat;
    print_word(out, "P= ", p, " \n");

    if (mode == PreludeMode::test) {
        j1 = j;
        k1 = k;
        p = out.read_hex16("Enter P (2 hex): \n");
    }
    const Word q = (p + 1) * (p + 1);

    // Powers of J1, each modulo 2^32-1 (j1) and modulo 2^32-2 (j2).
    Word j1p[10] = {}, j2p[10] = {};
    j1p[0] = j1;
    j1p[2] = mul1(st, j1, j1);
    j2p[2] = mul2(st, j1, j1);
    j1p[4] = mul1(st, j1p[2], j1p[2]);
    j2p[4] = mul2(st, j2p[2], j2p[2]);
    j1p[6] = mul1(st, j1p[2], j1p[4]);
    j2p[6] = mul2(st, j2p[2], j2p[4]);
    j1p[8] = mul1(st, j1p[2], j1p[6]);
    j2p[8] = mul2(st, j2p[2], j2p[6]);

    Word h[10] = {};
    h[4] = j1p[4] ^ j2p[4];
    h[6] = j1p[6] ^ j2p[6];
    h[8] = j1p[8] ^ j2p[8];
    print_word(out, "H4= ", h[4], " \n");
    print_word(out, "H6= ", h[6], " \n");
    print_word(out, "H8= ", h[8], " \n");

    // Powers of K1; the fifth multiplies K1 itself by the fourth.
    Word k1p[10] = {}, k2p[10] = {};
    k1p[0] = k1;
    k1p[2] = mul1(st, k1, k1);
    k2p[2] = mul2(st, k1, k1);
    k1p[4] = mul1(st, k1p[2], k1p[2]);
    k2p[4] = mul2(st, k2p[2], k2p[2]);
    k1p[5] = mul1(st, k1, k1p[4]);
    k2p[5] = mul2(st, k1, k2p[4]);
    k1p[7] = mul1(st, k1p[2], k1p[5]);
    k2p[7] = mul2(st, k2p[2], k2p[5]);
    k1p[9] = mul1(st, k1p[2], k1p[7]);
    k2p[9] = mul2(st, k2p[2], k2p[7]);

    h[0] = k1p[5] ^ k2p[5];
    h[5] = mul2(st, h[0], q);
    h[7] = k1p[7] ^ k2p[7];
    h[9] = k1p[9] ^ k2p[9];
    print_word(out, "Hd= ", h[0], " \n");
    print_word(out, "H5= ", h[5], " \n");
    print_word(out, "H7= ", h[7], " \n");
    print_word(out, "H9= ", h[9], " \n");

    byt(st, h[4], h[5]);
    st.x0 = st.u;
    st.y0 = st.l;
    print_word(out, "X0= ", st.x0);
    print_word(out, "  Y0= ", st.y0);
    print_word(out, "  PAT= ", st.pat, " \n");

    byt(st, h[6], h[7]);
    st.v0 = st.u;
    st.w = st.l;
    print_word(out, "V0= ", st.v0);
    print_word(out, "  W= ", st.w);
    print_word(out, "  PAT= ", st.pat, " \n");

    byt(st, h[8], h[9]);
    st.s = st.u;
    st.t = st.l;
    print_word(out, "S= ", st.s);
    print_word(out, "  T= ", st.t);
    print_word(out, "  PAT= ", st.pat, " \n");
}

void open_message(State& st, Word j, Word k, TraceSink& out)
{
    prelude(st, j, k, PreludeMode::normal, out);
    st.x = st.x0;
    st.y = st.y0;
    st.v = st.v0;
    abcd(st, out);
}

}  // namespace maa

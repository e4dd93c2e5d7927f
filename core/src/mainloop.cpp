/*
 * Advances X, Y and V by one block and reports each intermediate value. run_step does the
 * arithmetic on the state and keeps a copy of every result; mainloop1 then prints from that copy.
 * W and the constants must be in the state beforehand, the constants through abcd.
 */
#include "maa/mainloop.h"

namespace maa {

namespace {

void print_step(const StepValues& s, TraceSink& out)
{
    out.print("Results are in hexadecimal \n");
    print_word(out, "V_CYC", "V= ", s.v_cyc, " \n");
    print_word(out, "E", "E= ", s.e, " \n");
    print_word(out, "X_XOR_M", "X= ", s.x_xor_m, " ");
    print_word(out, "Y_XOR_M", "  Y= ", s.y_xor_m, " \n");
    print_word(out, "F_ADD", "F= ", s.f_add, " ");
    print_word(out, "G_ADD", "  G= ", s.g_add, " \n");
    print_word(out, "F_OR", "F= ", s.f_or, " ");
    print_word(out, "G_OR", "  G= ", s.g_or, " \n");
    print_word(out, "F_AND", "F= ", s.f_and, " ");
    print_word(out, "G_AND", "  G= ", s.g_and, " \n");
    print_word(out, "X_MUL1", "X= ", s.x_mul1, " ");
    print_word(out, "Y_MUL2A", "  Y= ", s.y_mul2a, " \n");
}

}  // namespace

void abcd(State& st, TraceSink& out)
{
    st.a = standard_a;
    st.b = standard_b;
    st.c = standard_c;
    st.d = standard_d;
    print_word(out, "A= ", st.a, " \n");
    print_word(out, "B= ", st.b, " \n");
    print_word(out, "C= ", st.c, " \n");
    print_word(out, "D= ", st.d, " \n");
}

StepValues run_step(State& st, Word m)
{
    StepValues s;
    s.x = st.x;
    s.y = st.y;
    s.v = st.v;
    s.w = st.w;
    s.m = m;
    s.a = st.a;
    s.b = st.b;
    s.c = st.c;
    s.d = st.d;

    s.v_cyc = st.v = cyc(st.v);
    s.e = st.v ^ st.w;
    s.x_xor_m = st.x ^= m;
    s.y_xor_m = st.y ^= m;
    // The sums cross over: F, which multiplies X, is built from Y, and G from X. Both must
    // therefore be taken before either product overwrites its word.
    s.f_add = s.e + st.y;
    s.g_add = s.e + st.x;
    s.f_or = s.f_add | st.a;
    s.g_or = s.g_add | st.b;
    s.f_and = s.f_or & st.c;
    // With abcd's constants G is at most 7DFEFBFF, so the product's upper word stays below 2^31
    // and mul2a loses no bit when doubling it.
    s.g_and = s.g_or & st.d;
    s.x_mul1_words = mul1_words(st, st.x, s.f_and);
    s.x_mul1 = st.x = s.x_mul1_words.result;
    s.y_mul2a_words = mul2a_words(st, st.y, s.g_and);
    s.y_mul2a = st.y = s.y_mul2a_words.result;
    return s;
}

StepValues mainloop1(State& st, Word m, TraceSink& out)
{
    const StepValues s = run_step(st, m);
    print_step(s, out);
    return s;
}

}  // namespace maa

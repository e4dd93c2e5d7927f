#include "maa/mainloop.h"


namespace maa {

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

void mainloop1(State& st, Word m, TraceSink& out)
{
    out.print("Results are in hexadecimal \n");
    st.v = cyc(st.v);
    print_word(out, "V= ", st.v, " \n");
    const Word e = st.v ^ st.w;
    print_word(out, "E= ", e, " \n");
    st.x ^= m;
    print_word(out, "X= ", st.x, " ");
    st.y ^= m;
    print_word(out, "  Y= ", st.y, " \n");
    Word f = e + st.y;
    print_word(out, "F= ", f, " ");
    Word g = e + st.x;
    print_word(out, "  G= ", g, " \n");
    f |= st.a;
    print_word(out, "F= ", f, " ");
    g |= st.b;
    print_word(out, "  G= ", g, " \n");
    f &= st.c;
    print_word(out, "F= ", f, " ");
    g &= st.d;
    print_word(out, "  G= ", g, " \n");
    st.x = mul1(st, st.x, f);
    print_word(out, "X= ", st.x, " ");
    st.y = mul2a(st, st.y, g);
    print_word(out, "  Y= ", st.y, " \n");
}

}  // namespace maa

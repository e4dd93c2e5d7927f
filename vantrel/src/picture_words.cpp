#include "vantrel/picture_words.h"

namespace vantrel {

platform::StepWords step_words(const maa::StepValues& s)
{
    return {{s.x, s.y, s.v, s.w, s.m, s.a, s.b, s.c, s.d},
            {s.v_cyc, s.e, s.x_xor_m, s.y_xor_m, s.f_add, s.g_add, s.f_or, s.g_or, s.f_and, s.g_and, s.x_mul1,
             s.y_mul2a}};
}

platform::PreludeWords prelude_words(const maa::PreludeValues& v, bool typed)
{
    platform::PreludeWords p;
    p.typed = typed;
    p.j = v.j;
    p.k = v.k;
    p.j1 = v.j1;
    p.k1 = v.k1;
    p.p = v.p;
    p.q = v.q;
    p.j1_mul1 = v.j1_mul1;
    p.j1_mul2 = v.j1_mul2;
    p.k1_mul1 = v.k1_mul1;
    p.k1_mul2 = v.k1_mul2;
    p.h0 = v.h0;
    p.h4 = v.h4;
    p.h5 = v.h5;
    p.h6 = v.h6;
    p.h7 = v.h7;
    p.h8 = v.h8;
    p.h9 = v.h9;
    p.x0 = v.x0;
    p.y0 = v.y0;
    p.pat_x0y0 = v.pat_x0y0;
    p.v0 = v.v0;
    p.w = v.w;
    p.pat_v0w = v.pat_v0w;
    p.s = v.s;
    p.t = v.t;
    p.pat_st = v.pat_st;
    return p;
}

}  // namespace vantrel

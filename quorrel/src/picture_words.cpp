#include "quorrel/picture_words.h"

#include <cstddef>

namespace quorrel {

namespace {

std::array<std::uint32_t, 10> powers(const std::array<WordCells, 10>& cells)
{
    std::array<std::uint32_t, 10> words{};
    for (std::size_t n = 0; n < cells.size(); ++n) words[n] = word_value(cells[n]);
    return words;
}

}  // namespace

platform::StepWords step_words(const StepValues& s)
{
    const auto w = [](const WordCells& cells) { return word_value(cells); };
    return {{w(s.x), w(s.y), w(s.v), w(s.w), w(s.m), w(s.a), w(s.b), w(s.c), w(s.d)},
            {w(s.v_cyc), w(s.e), w(s.x_xor_m), w(s.y_xor_m), w(s.f_add), w(s.g_add), w(s.f_or), w(s.g_or), w(s.f_and),
             w(s.g_and), w(s.x_mul1), w(s.y_mul2a)}};
}

platform::PreludeWords prelude_words(const PreludeValues& v, bool typed)
{
    platform::PreludeWords p;
    p.typed = typed;
    p.j = word_value(v.j);
    p.k = word_value(v.k);
    p.j1 = word_value(v.j1);
    p.k1 = word_value(v.k1);
    p.p = word_value(v.p);
    p.q = word_value(v.q);
    p.j1_mul1 = powers(v.j1_mul1);
    p.j1_mul2 = powers(v.j1_mul2);
    p.k1_mul1 = powers(v.k1_mul1);
    p.k1_mul2 = powers(v.k1_mul2);
    p.h0 = word_value(v.hd);
    p.h4 = word_value(v.h4);
    p.h5 = word_value(v.h5);
    p.h6 = word_value(v.h6);
    p.h7 = word_value(v.h7);
    p.h8 = word_value(v.h8);
    p.h9 = word_value(v.h9);
    p.x0 = word_value(v.x0);
    p.y0 = word_value(v.y0);
    p.pat_x0y0 = word_value(v.pat_x0y0);
    p.v0 = word_value(v.v0);
    p.w = word_value(v.w);
    p.pat_v0w = word_value(v.pat_v0w);
    p.s = word_value(v.s);
    p.t = word_value(v.t);
    p.pat_st = word_value(v.pat_st);
    return p;
}

}  // namespace quorrel

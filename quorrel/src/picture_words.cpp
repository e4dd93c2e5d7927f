#include "quorrel/picture_words.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>

namespace quorrel {

namespace {

using platform::NamedWords;

std::uint32_t w(const WordCells& cells)
{
    return word_value(cells);
}

NamedWords mul1_inner(const Mul1Cells& m)
{
    return NamedWords().word("u", w(m.u)).word("l", w(m.l)).word("s", w(m.s)).bit("car", w(m.car));
}

NamedWords mul2_inner(const Mul2Cells& m)
{
    return NamedWords()
        .word("u", w(m.u))
        .word("l", w(m.l))
        .word("d", w(m.d))
        .bit("car1", w(m.car1))
        .word("f", w(m.f))
        .word("s", w(m.s))
        .bit("car2", w(m.car2));
}

NamedWords mul2a_inner(const Mul2aCells& m)
{
    return NamedWords().word("u", w(m.u)).word("l", w(m.l)).word("d", w(m.d)).word("s", w(m.s)).bit("car", w(m.car));
}

// The cells as bytes: a well-formed cell holds 0 to 255.
NamedWords byt_inner(const BytCells& b)
{
    std::array<std::uint32_t, 8> bytes{}, conditioned{};
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[i] = static_cast<std::uint32_t>(b.bytes[i]);
        conditioned[i] = static_cast<std::uint32_t>(b.conditioned[i]);
    }
    const std::uint32_t pat = static_cast<std::uint32_t>(b.pat);
    return NamedWords().bytes("bytes", bytes).bytes("conditioned", conditioned).bytes("pat", {&pat, 1});
}

// The powers of one key word by both moduli, J1_2_MUL1, J1_2_MUL2, ...,
// each with the inner words of its product.
void add_powers(NamedWords& words, const std::string& key, std::initializer_list<std::size_t> exponents,
                const PreludeValues& v, bool of_j1)
{
    for (const std::size_t n : exponents) {
        const std::string name = key + "_" + std::to_string(n);
        const auto& by_mul1 = of_j1 ? v.j1_mul1 : v.k1_mul1;
        const auto& by_mul2 = of_j1 ? v.j1_mul2 : v.k1_mul2;
        const auto& mul1_kept = of_j1 ? v.j1_mul1_kept : v.k1_mul1_kept;
        const auto& mul2_kept = of_j1 ? v.j1_mul2_kept : v.k1_mul2_kept;
        words.word(name + "_MUL1", w(by_mul1[n])).inner(name + "_MUL1", mul1_inner(mul1_kept[n]));
        words.word(name + "_MUL2", w(by_mul2[n])).inner(name + "_MUL2", mul2_inner(mul2_kept[n]));
    }
}

}  // namespace

platform::StepWords step_words(const StepValues& s)
{
    platform::StepWords r;
    r.inputs.word("X", w(s.x)).word("Y", w(s.y)).word("V", w(s.v)).word("W", w(s.w)).word("M", w(s.m));
    r.inputs.word("A", w(s.a)).word("B", w(s.b)).word("C", w(s.c)).word("D", w(s.d));
    r.results.word("V_CYC", w(s.v_cyc)).word("E", w(s.e)).word("X_XOR_M", w(s.x_xor_m));
    r.results.word("Y_XOR_M", w(s.y_xor_m)).word("F_ADD", w(s.f_add)).word("G_ADD", w(s.g_add));
    r.results.word("F_OR", w(s.f_or)).word("G_OR", w(s.g_or)).word("F_AND", w(s.f_and));
    r.results.word("G_AND", w(s.g_and));
    r.results.word("X_MUL1", w(s.x_mul1)).inner("X_MUL1", mul1_inner(s.x_mul1_kept));
    r.results.word("Y_MUL2A", w(s.y_mul2a)).inner("Y_MUL2A", mul2a_inner(s.y_mul2a_kept));
    return r;
}

platform::PreludeWords prelude_words(const PreludeValues& v, bool typed)
{
    platform::PreludeWords p;
    p.typed = typed;
    NamedWords& words = p.words;
    words.word("J", w(v.j)).word("K", w(v.k)).word("J1", w(v.j1)).word("K1", w(v.k1));
    words.word("P", w(v.p)).word("Q", w(v.q));
    if (!typed) words.inner("P", byt_inner(v.key_byt));  // typed: the powers start from no byt
    add_powers(words, "J1", {2, 4, 6, 8}, v, true);
    add_powers(words, "K1", {2, 4, 5, 7, 9}, v, false);
    words.word("H0", w(v.hd)).word("H4", w(v.h4)).word("H5", w(v.h5)).inner("H5", mul2_inner(v.h5_kept));
    words.word("H6", w(v.h6)).word("H7", w(v.h7)).word("H8", w(v.h8)).word("H9", w(v.h9));
    words.word("X0", w(v.x0)).word("Y0", w(v.y0)).word("PAT_X0Y0", w(v.pat_x0y0));
    words.inner("PAT_X0Y0", byt_inner(v.x0y0_byt));
    words.word("V0", w(v.v0)).word("W", w(v.w)).word("PAT_V0W", w(v.pat_v0w)).inner("PAT_V0W", byt_inner(v.v0w_byt));
    words.word("S", w(v.s)).word("T", w(v.t)).word("PAT_ST", w(v.pat_st)).inner("PAT_ST", byt_inner(v.st_byt));
    return p;
}

}  // namespace quorrel

#include "vantrel/picture_words.h"

#include <cstddef>
#include <initializer_list>
#include <string>

namespace vantrel {

namespace {

using page_protocol::NamedWords;

NamedWords mul1_inner(const maa::Mul1Words& m)
{
    return NamedWords().word("u", m.u).word("l", m.l).word("s", m.s).bit("car", m.car);
}

NamedWords mul2_inner(const maa::Mul2Words& m)
{
    return NamedWords()
        .word("u", m.u)
        .word("l", m.l)
        .word("d", m.d)
        .bit("car1", m.car1)
        .word("f", m.f)
        .word("s", m.s)
        .bit("car2", m.car2);
}

NamedWords mul2a_inner(const maa::Mul2aWords& m)
{
    return NamedWords().word("u", m.u).word("l", m.l).word("d", m.d).word("s", m.s).bit("car", m.car);
}

NamedWords byt_inner(const maa::BytWords& b)
{
    return NamedWords().bytes("bytes", b.bytes).bytes("conditioned", b.conditioned).bytes("pat", {&b.pat, 1});
}

// The powers of one key word by both moduli, J1_2_MUL1, J1_2_MUL2, ...,
// each with the inner words of its product.
void add_powers(NamedWords& words, const std::string& key, std::initializer_list<std::size_t> exponents,
                const maa::PreludeValues& v, bool of_j1)
{
    for (const std::size_t n : exponents) {
        const std::string name = key + "_" + std::to_string(n);
        const auto& by_mul1 = of_j1 ? v.j1_mul1 : v.k1_mul1;
        const auto& by_mul2 = of_j1 ? v.j1_mul2 : v.k1_mul2;
        const auto& mul1_words = of_j1 ? v.j1_mul1_words : v.k1_mul1_words;
        const auto& mul2_words = of_j1 ? v.j1_mul2_words : v.k1_mul2_words;
        words.word(name + "_MUL1", by_mul1[n]).inner(name + "_MUL1", mul1_inner(mul1_words[n]));
        words.word(name + "_MUL2", by_mul2[n]).inner(name + "_MUL2", mul2_inner(mul2_words[n]));
    }
}

}  // namespace

page_protocol::StepWords step_words(const maa::StepValues& s)
{
    page_protocol::StepWords w;
    // Every value of the table, by its name there.
#define VANTREL_SEND_INPUT(name, member) w.inputs.word(name, s.member);
#define VANTREL_SEND_RESULT(name, member, number) w.results.word(name, s.member);
    MAA_STEP_INPUTS(VANTREL_SEND_INPUT)
    MAA_STEP_RESULTS(VANTREL_SEND_RESULT)
#undef VANTREL_SEND_INPUT
#undef VANTREL_SEND_RESULT
    w.results.inner("X_MUL1", mul1_inner(s.x_mul1_words));
    w.results.inner("Y_MUL2A", mul2a_inner(s.y_mul2a_words));
    return w;
}

page_protocol::PreludeWords prelude_words(const maa::PreludeValues& v, bool typed)
{
    page_protocol::PreludeWords p;
    p.typed = typed;
    NamedWords& w = p.words;
    w.word("J", v.j).word("K", v.k).word("J1", v.j1).word("K1", v.k1).word("P", v.p).word("Q", v.q);
    if (!typed) w.inner("P", byt_inner(v.key_byt));  // typed: the powers start from no byt
    add_powers(w, "J1", {2, 4, 6, 8}, v, true);
    add_powers(w, "K1", {2, 4, 5, 7, 9}, v, false);
    w.word("H0", v.h0).word("H4", v.h4).word("H5", v.h5).inner("H5", mul2_inner(v.h5_words));
    w.word("H6", v.h6).word("H7", v.h7).word("H8", v.h8).word("H9", v.h9);
    w.word("X0", v.x0).word("Y0", v.y0).word("PAT_X0Y0", v.pat_x0y0).inner("PAT_X0Y0", byt_inner(v.x0y0_byt));
    w.word("V0", v.v0).word("W", v.w).word("PAT_V0W", v.pat_v0w).inner("PAT_V0W", byt_inner(v.v0w_byt));
    w.word("S", v.s).word("T", v.t).word("PAT_ST", v.pat_st).inner("PAT_ST", byt_inner(v.st_byt));
    return p;
}

}  // namespace vantrel

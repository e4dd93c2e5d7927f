#include "quorrel/picture_words.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace quorrel {

namespace {

using page_protocol::NamedWords;

std::uint32_t w(const WordCells& cells) { return word_value(cells); }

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

// A word as quorrel computed with it: eight hexadecimal digits when every
// cell holds a byte, else its cells as quorrel shows them ("2CB 2ED 30F 12"
// for a typed "abcdef12"), which no eight digits could say.
void put(NamedWords& words, std::string_view name, const WordCells& cells)
{
    bool bytes = true;
    for (const std::int32_t c : cells) bytes = bytes && c >= 0 && c <= 255;
    if (bytes) {
        words.word(name, word_value(cells));
        return;
    }
    std::string shown;
    for (std::size_t k = cells.size(); k-- > 0;) shown += cell_group(cells[k]);
    shown.pop_back();  // each group ends in a blank
    words.text(name, shown);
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
        put(words, name + "_MUL1", by_mul1[n]);
        words.inner(name + "_MUL1", mul1_inner(mul1_kept[n]));
        put(words, name + "_MUL2", by_mul2[n]);
        words.inner(name + "_MUL2", mul2_inner(mul2_kept[n]));
    }
}

}  // namespace

page_protocol::StepWords step_words(const StepValues& s)
{
    page_protocol::StepWords r;
    // Every value of the table, by its name there.
#define QUORREL_SEND_INPUT(name, member) put(r.inputs, name, s.member);
#define QUORREL_SEND_RESULT(name, member, number) put(r.results, name, s.member);
    MAA_STEP_INPUTS(QUORREL_SEND_INPUT)
    MAA_STEP_RESULTS(QUORREL_SEND_RESULT)
#undef QUORREL_SEND_INPUT
#undef QUORREL_SEND_RESULT
    r.results.inner("X_MUL1", mul1_inner(s.x_mul1_kept));
    r.results.inner("Y_MUL2A", mul2a_inner(s.y_mul2a_kept));
    return r;
}

page_protocol::PreludeWords prelude_words(const PreludeValues& v, bool typed)
{
    page_protocol::PreludeWords p;
    p.typed = typed;
    NamedWords& words = p.words;
    const std::pair<const char*, const WordCells*> key[] = {{"J", &v.j},   {"K", &v.k}, {"J1", &v.j1},
                                                            {"K1", &v.k1}, {"P", &v.p}, {"Q", &v.q}};
    for (const auto& [name, cells] : key) put(words, name, *cells);
    if (!typed) words.inner("P", byt_inner(v.key_byt));  // typed: the powers start from no byt
    add_powers(words, "J1", {2, 4, 6, 8}, v, true);
    add_powers(words, "K1", {2, 4, 5, 7, 9}, v, false);
    const std::pair<const char*, const WordCells*> made[] = {
        {"H0", &v.hd},        {"H4", &v.h4}, {"H5", &v.h5},           {"H6", &v.h6}, {"H7", &v.h7},
        {"H8", &v.h8},        {"H9", &v.h9}, {"X0", &v.x0},           {"Y0", &v.y0}, {"PAT_X0Y0", &v.pat_x0y0},
        {"V0", &v.v0},        {"W", &v.w},   {"PAT_V0W", &v.pat_v0w}, {"S", &v.s},   {"T", &v.t},
        {"PAT_ST", &v.pat_st}};
    for (const auto& [name, cells] : made) put(words, name, *cells);
    words.inner("H5", mul2_inner(v.h5_kept));
    words.inner("PAT_X0Y0", byt_inner(v.x0y0_byt));
    words.inner("PAT_V0W", byt_inner(v.v0w_byt));
    words.inner("PAT_ST", byt_inner(v.st_byt));
    return p;
}

}  // namespace quorrel

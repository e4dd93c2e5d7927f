#include "quorrel/picture_words.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quorrel {

namespace {

using page_protocol::NamedWords;

// Used for the inner words of products, which need no byte check: mul32 and add32 mask their
// result cells to 0 to 255.
std::uint32_t w(const WordCells& cells) { return word_value(cells); }

// The carry fits one bit because u and l are words of bytes: a cell sum is at most 255 + 255 + 1 =
// 511, and 511 / 256 is 1.
NamedWords mul1_inner(const Mul1Cells& m)
{
    return NamedWords().word("u", w(m.u)).word("l", w(m.l)).word("s", w(m.s)).bit("car", w(m.car));
}

// The order follows mul2: the two product halves, u doubled and its carry, that carry folded in,
// then the sum with l and its carry.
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

// One carry only, from adding l: mul2a keeps none from the doubling.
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
    // A single cell outside 0 to 255 switches the whole word to the cell form.
    for (const std::int32_t c : cells) bytes = bytes && c >= 0 && c <= 255;
    if (bytes) {
        words.word(name, word_value(cells));
        return;
    }
    std::string shown;
    // The low cell is stored first, so k counts down to show the high cell first. Testing before
    // the decrement keeps the unsigned index in range.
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
    // The pattern has one bit for each of the eight bytes, so it fits a byte and goes in as a span
    // of length one.
    return NamedWords().bytes("bytes", bytes).bytes("conditioned", conditioned).bytes("pat", {&pat, 1});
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
    // Every word of the table, by its name there, and the inner words of
    // those made in several steps (typed: the powers start from no byt).
#define QUORREL_SEND_WORD(name, member, quorrel_member) put(words, name, v.quorrel_member);
#define QUORREL_SEND_INNER(name, kind, member, quorrel_member, from_key)                                             \
    if (!(from_key) || !typed) words.inner(name, kind##_inner(v.quorrel_member));
    MAA_PRELUDE_WORDS(QUORREL_SEND_WORD)
    MAA_PRELUDE_INNERS(QUORREL_SEND_INNER)
#undef QUORREL_SEND_WORD
#undef QUORREL_SEND_INNER
    return p;
}

}  // namespace quorrel

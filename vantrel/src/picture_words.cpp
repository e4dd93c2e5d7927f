/*
 * Turns the values of a computed step or prelude into named words for the page's picture. Macros
 * expanded over the core's tables supply the names and members, so a word added to a table is sent
 * without a change here. The helpers list the inner words of a result by kind, and both public
 * functions attach them to it.
 */
#include "vantrel/picture_words.h"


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

// The pattern is a single byte, passed as a sequence of length 1.
NamedWords byt_inner(const maa::BytWords& b)
{
    return NamedWords().bytes("bytes", b.bytes).bytes("conditioned", b.conditioned).bytes("pat", {&b.pat, 1});
}

}  // namespace

page_protocol::StepWords step_words(const maa::StepValues& s)
{
    page_protocol::StepWords w;
    // Every value of the table, by its name there.
#define VANTREL_SEND_INPUT(name, member) w.inputs.word(name, s.member);
// The table's third column goes unused, since results are sent by name.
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
    // Every word of the table, by its name there, and the inner words of
    // those made in several steps (typed: the powers start from no byt).
#define VANTREL_SEND_WORD(name, member, quorrel_member) w.word(name, v.member);
// The kind picks the helper by pasting: mul2a calls mul2a_inner, so a new kind needs a helper of
// that name. With typed true, a row whose from_key is true is left out and its member is not read.
#define VANTREL_SEND_INNER(name, kind, member, quorrel_member, from_key)                                             \
    if (!(from_key) || !typed) w.inner(name, kind##_inner(v.member));
    MAA_PRELUDE_WORDS(VANTREL_SEND_WORD)
    MAA_PRELUDE_INNERS(VANTREL_SEND_INNER)
#undef VANTREL_SEND_WORD
#undef VANTREL_SEND_INNER
    return p;
}

}  // namespace vantrel

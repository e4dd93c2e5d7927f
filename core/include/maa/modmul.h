// The modular multiplications MUL1 (mod 2^32-1), MUL2 (mod 2^32-2), the
// restricted MUL2A, and the byte conditioning BYT with its pattern PAT.
#pragma once

#include <array>

#include "maa/word.h"

namespace maa {

// The words each product makes on its way, in the order it makes them:
// u:l the full product, then the folds. Carries are 0 or 1.
struct Mul1Words {
    Word u = 0, l = 0, s = 0, car = 0, result = 0;
};
struct Mul2Words {
    Word u = 0, l = 0, d = 0, car1 = 0, f = 0, s = 0, car2 = 0, result = 0;
};
struct Mul2aWords {
    Word u = 0, l = 0, d = 0, s = 0, car = 0, result = 0;
};

// a*b folded with 2^32 = 1 (mod 2^32-1), with its inner words. Leaves the
// product in u:l.
inline Mul1Words mul1_words(Registers& r, Word a, Word b)
{
    mul32(r, a, b);
    const WordCarry s = add32(r.u, r.l);
    return {r.u, r.l, s.word, s.carry, s.word + s.carry};
}

// a*b folded with 2^32 = 2 (mod 2^32-2), with its inner words: d = 2u and
// car1 the bit it lost, f = d + 2 car1, s = f + l and car2 its carry.
inline Mul2Words mul2_words(Registers& r, Word a, Word b)
{
    mul32(r, a, b);
    const WordCarry d = dbl32(r.u);
    const Word f = d.word + d.carry + d.carry;
    const WordCarry s = add32(f, r.l);
    return {r.u, r.l, d.word, d.carry, f, s.word, s.carry, s.word + s.carry + s.carry};
}

// MUL2 without the correction for the bit lost in doubling u, with its
// inner words; equal to mul2 while u < 2^31. Leaves the product in u:l.
inline Mul2aWords mul2a_words(Registers& r, Word a, Word b)
{
    mul32(r, a, b);
    const Word d = r.u + r.u;
    const WordCarry s = add32(d, r.l);
    return {r.u, r.l, d, s.word, s.carry, s.word + s.carry + s.carry};
}

// The products alone; the inner words they do not keep cost nothing.
inline Word mul1(Registers& r, Word a, Word b) { return mul1_words(r, a, b).result; }
inline Word mul2(Registers& r, Word a, Word b) { return mul2_words(r, a, b).result; }
inline Word mul2a(Registers& r, Word a, Word b) { return mul2a_words(r, a, b).result; }

// What byt took and made: the eight bytes of x:y (byte 0 the top byte of
// x), the same bytes after conditioning, and the pattern.
struct BytWords {
    std::array<Word, 8> bytes{}, conditioned{};
    Word pat = 0;
};

// Conditions the eight bytes of x:y, replacing every 0x00 or 0xFF byte from
// a running pattern. Sets u (conditioned x), l (conditioned y) and pat.
void byt(Registers& r, Word x, Word y);

// The same, returning its bytes before and after and its pattern as well.
BytWords byt_words(Registers& r, Word x, Word y);

}  // namespace maa

// The modular multiplications MUL1 (mod 2^32-1), MUL2 (mod 2^32-2), the
// restricted MUL2A, and the byte conditioning BYT with its pattern PAT.
#pragma once

#include "maa/word.h"

namespace maa {

// a*b folded with 2^32 = 1 (mod 2^32-1). Leaves the product in u:l.
inline Word mul1(Registers& r, Word a, Word b)
{
    mul32(r, a, b);
    const WordCarry s = add32(r.u, r.l);
    return s.word + s.carry;
}

// a*b folded with 2^32 = 2 (mod 2^32-2). Leaves the product in u:l.
inline Word mul2(Registers& r, Word a, Word b)
{
    mul32(r, a, b);
    const WordCarry d = dbl32(r.u);
    const Word f = d.word + d.carry + d.carry;
    const WordCarry s = add32(f, r.l);
    return s.word + s.carry + s.carry;
}

// MUL2 without the correction for the bit lost in doubling u; equal to mul2
// while u < 2^31. Leaves the product in u:l.
inline Word mul2a(Registers& r, Word a, Word b)
{
    mul32(r, a, b);
    const WordCarry s = add32(r.u + r.u, r.l);
    return s.word + s.carry + s.carry;
}

// Conditions the eight bytes of x:y, replacing every 0x00 or 0xFF byte from
// a running pattern. Sets u (conditioned x), l (conditioned y) and pat.
void byt(Registers& r, Word x, Word y);

}  // namespace maa

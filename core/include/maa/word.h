// Word arithmetic of the authenticator: 32-bit words, the 32x32-bit product
// built from 16-bit pieces, sums and doublings with their carry, rotation.
#pragma once

#include <cstdint>

namespace maa {

using Word = std::uint32_t;

// Program-wide result registers through which the two- and three-result
// functions hand over their results (mul32: u and l; byt: u, l and pat).
// Test 1 keeps its sum and doubling in `sum`.
struct Registers {
    Word u = 0;
    Word l = 0;
    Word pat = 0;
    Word sum = 0;
};

// A word together with the bit lost when it wrapped.
struct WordCarry {
    Word word;
    Word carry;
};

constexpr Word upper_half(Word a) { return a >> 16; }
constexpr Word lower_half(Word a) { return a & 0xFFFFu; }
constexpr Word top_bit(Word a) { return a >> 31; }

// Carry out of s = a + b (wrapped): 1 exactly when the sum wrapped below a.
// It is the bit that the rule on top bits gives (if the addends' top bits
// differ, the inverse of the top bit of s; otherwise their common top bit),
// in the form the compiler turns into the processor's carry flag.
constexpr Word carry_out(Word a, Word s) { return s < a ? 1u : 0u; }

// u:l = a*b from three partial products of 16-bit halves plus aH*bH; the
// three contributions to bits 16..31 are summed in one word before the split.
inline void mul32(Registers& r, Word a, Word b)
{
    const Word ah = upper_half(a), al = lower_half(a);
    const Word bh = upper_half(b), bl = lower_half(b);
    const Word p1 = al * bl;
    const Word p2 = al * bh;
    const Word p3 = ah * bl;
    const Word sum = upper_half(p1) + lower_half(p2) + lower_half(p3);
    r.l = (lower_half(sum) << 16) | lower_half(p1);
    r.u = (sum >> 16) + upper_half(p2) + upper_half(p3) + ah * bh;
}

constexpr WordCarry add32(Word a, Word b)
{
    const Word s = a + b;
    return {s, carry_out(a, s)};
}

constexpr WordCarry dbl32(Word a) { return {a + a, top_bit(a)}; }

constexpr Word cyc(Word a) { return (a << 1) | (a >> 31); }

}  // namespace maa

// The algorithm's state words and constants, one set for the whole run.
#pragma once

#include "maa/word.h"

namespace maa {

inline constexpr Word standard_a = 0x02040801;
inline constexpr Word standard_b = 0x00804021;
inline constexpr Word standard_c = 0xBFEF7FDF;
inline constexpr Word standard_d = 0x7DFEFBFF;

// Every word is zero at start and nothing resets it: a dialogue that does
// not set a word works on what the last one left. The result registers
// u, l, pat and sum are part of it.
struct State : Registers {
    Word x = 0, y = 0, v = 0, w = 0;  // main-loop state and key word W
    Word m = 0;                       // message block of the step
    Word s = 0, t = 0;                // coda blocks
    Word z = 0;                       // authenticator X xor Y
    Word a = 0, b = 0, c = 0, d = 0;  // constants A, B, C, D
    Word x0 = 0, y0 = 0, v0 = 0;      // prelude results
};

}  // namespace maa

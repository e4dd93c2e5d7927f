// The values of one main-loop step: its inputs and the result of each of its
// twelve operations, in the order the step makes them.
#pragma once

#include "maa/modmul.h"
#include "maa/word.h"

namespace maa {

struct StepValues {
    // The state, the block and the constants the step starts from.
    Word x = 0, y = 0, v = 0, w = 0, m = 0;
    Word a = 0, b = 0, c = 0, d = 0;
    // 1 V = cyc(V), 2 E = V xor W, 3 X xor M, 4 Y xor M, 5 F = E + Y,
    // 6 G = E + X, 7 F or A, 8 G or B, 9 F and C, 10 G and D,
    // 11 X = mul1(X, F), 12 Y = mul2a(Y, G).
    Word v_cyc = 0, e = 0, x_xor_m = 0, y_xor_m = 0;
    Word f_add = 0, g_add = 0, f_or = 0, g_or = 0, f_and = 0, g_and = 0;
    Word x_mul1 = 0, y_mul2a = 0;
    // The inner words of the two products.
    Mul1Words x_mul1_words;
    Mul2aWords y_mul2a_words;
};

}  // namespace maa

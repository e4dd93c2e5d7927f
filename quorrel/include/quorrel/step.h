// One main-loop step on the cell store, keeping every value it makes or
// keeping nothing. Neither prints nor reads the clock.
#pragma once

#include "quorrel/cells.h"
#include "quorrel/procedures.h"

namespace quorrel {

// Each word as its four cells when the step took or made it.
struct StepValues {
    // The words the step starts from: X, Y, V, W, M and the constants.
    WordCells x{}, y{}, v{}, w{}, m{};
    WordCells a{}, b{}, c{}, d{};
    // 1 V = cyc(V), 2 E = V xor W, 3 X xor M, 4 Y xor M, 5 F = E + Y,
    // 6 G = E + X, 7 F or A, 8 G or B, 9 F and C, 10 G and D,
    // 11 X = mul1(X, F), 12 Y = mul2a(Y, G).
    WordCells v_cyc{}, e{}, x_xor_m{}, y_xor_m{};
    WordCells f_add{}, g_add{}, f_or{}, g_or{}, f_and{}, g_and{};
    WordCells x_mul1{}, y_mul2a{};
    // The inner words of the two products.
    Mul1Cells x_mul1_kept{};
    Mul2aCells y_mul2a_kept{};
};

// One step on M: changes V, E, F, G, X and Y (and l, u, carry) as the
// program's step does, and returns its values.
StepValues run_step(Cells& cell);

// The same step keeping nothing, at no cost beyond the step itself: the
// untraced step of authentications.
void run_untraced_step(Cells& cell);

}  // namespace quorrel

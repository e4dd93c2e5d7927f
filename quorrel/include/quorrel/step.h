// One main-loop step on the cell store, keeping every value it makes or
// keeping nothing. Neither prints nor reads the clock.
#pragma once

#include "quorrel/cells.h"
#include "quorrel/procedures.h"
#include "value_table/value_table.h"

namespace quorrel {

// Each word as its four cells when the step took or made it. The members are
// those of the table of the values (values/values.json): the words the step
// starts from (x, y, v, w, m and the constants a to d), then each
// operation's result (v_cyc, e, ..., y_mul2a).
struct StepValues {
#define QUORREL_STEP_WORD(name, member, ...) WordCells member{};
    MAA_STEP_INPUTS(QUORREL_STEP_WORD)
    MAA_STEP_RESULTS(QUORREL_STEP_WORD)
#undef QUORREL_STEP_WORD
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

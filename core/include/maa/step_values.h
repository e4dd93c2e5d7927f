// The values of one main-loop step: its inputs and the result of each of its
// twelve operations, in the order the step makes them.
#pragma once

#include "maa/modmul.h"
#include "maa/word.h"
#include "value_table/value_table.h"

namespace maa {

// The members are those of the table of the values (values/values.json):
// the state, the block and the constants the step starts from (x, y, v, w,
// m, a, b, c, d), then each operation's result (v_cyc, e, ..., y_mul2a).
struct StepValues {
#define MAA_STEP_WORD(name, member, ...) Word member = 0;
    MAA_STEP_INPUTS(MAA_STEP_WORD)
    MAA_STEP_RESULTS(MAA_STEP_WORD)
#undef MAA_STEP_WORD
    // The inner words of the two products.
    Mul1Words x_mul1_words;
    Mul2aWords y_mul2a_words;
};

}  // namespace maa

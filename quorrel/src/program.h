// The whole run of the program on a console.
#pragma once

#include "console.h"
#include "program_state.h"

namespace quorrel {

// Text mode, one clearing of the screen, then the menu loop. Returns the
// exit status: 0 after choice 6, 1 when the input ends, 2 after a numeric
// overflow.
int run_quorrel(ProgramState& state, Console& console);

}  // namespace quorrel

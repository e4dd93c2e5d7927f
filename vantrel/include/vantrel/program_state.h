// The program-wide state of vantrel: the algorithm's words and registers,
// zero at start and never reset, and the timing word of repeated blocks.
#pragma once

#include "maa/state.h"

namespace vantrel {

struct ProgramState {
    maa::State st;
    maa::Word t5 = 0;  // the second current when the last fracsec began
};

}  // namespace vantrel

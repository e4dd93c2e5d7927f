// Everything the program keeps from one dialogue to the next. It lives for
// the whole run and is never cleared.
#pragma once

#include <cstdint>

#include "quorrel/cells.h"

namespace quorrel {

struct ProgramState {
    Cells cell{};              // every word, at the bases of namespace base
    std::int16_t answer = 0;   // the menu choice; test 4's coda question
};

}  // namespace quorrel

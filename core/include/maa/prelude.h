// The key schedule: from J and K derive X0, Y0, V0, W, S and T.
#pragma once

#include <cstdint>

#include "maa/state.h"
#include "maa/trace.h"

namespace maa {

// j and k are the key halves; test > 0 takes them as J1 and K1 unconditioned
// and asks for P. Sets x0, y0, v0, w, s, t and leaves u, l, pat as the last
// byt set them. Prints its eleven trace lines (twelve in test mode).
void prelude(State& st, Word j, Word k, std::int16_t test, TraceSink& out);

}  // namespace maa

// The key schedule: from J and K derive X0, Y0, V0, W, S and T.
#pragma once

#include "maa/prelude_values.h"
#include "maa/state.h"
#include "maa/trace.h"

namespace maa {

// How the prelude takes its key: conditioned by byt as J and K (normal), or
// as J1 and K1 as given, with P read from the trace sink (test).
enum class PreludeMode { normal, test };

// j and k are the key halves. Sets x0, y0, v0, w, s, t and leaves u, l, pat
// as the last byt set them. Prints its eleven trace lines (twelve in test
// mode, with the read of P) from the values it returns.
PreludeValues prelude(State& st, Word j, Word k, PreludeMode mode, TraceSink& out);

// The key schedule from v.j1, v.k1 and v.p: fills in Q, the powers, the H
// words and X0 to T of v, and sets them in st as prelude does.
void key_schedule(State& st, PreludeValues& v);

// Opens a message under the key (j, k): the prelude in normal mode, then X,
// Y and V from X0, Y0 and V0, and the standard constants A to D. The
// prelude's and abcd's lines go to out. Returns the prelude's values.
PreludeValues open_message(State& st, Word j, Word k, TraceSink& out);

}  // namespace maa

// The key schedule, the main-loop step, the constants and the operands of
// the main-loop test, on the cell store, printing what they compute.
#pragma once

#include "quorrel/cells.h"
#include "quorrel/console.h"
#include "quorrel/key_schedule.h"
#include "quorrel/step.h"

namespace quorrel {

enum class Trace : bool { off = false, on = true };

// From the key pair `keys` (pair::j_k, say): J1, K1, PAT, Q, H4 to
// H9, HD, X0, Y0, V0, W, S and T, each printed. With the trace on it asks
// for the pattern ("PAT? ") and takes the powers of the keys themselves.
// Returns the values it printed.
PreludeValues prelude(Cells& cell, Console& console, Base keys, Trace trace);

// One main-loop step on M: changes V, E, F, G, X and Y; prints its own
// running time and the new X and Y, and with the trace on every value.
void mainloop(Cells& cell, Console& console, Trace trace);

// The step with the trace on; returns the values it printed.
StepValues traced_mainloop(Cells& cell, Console& console);

// The step with the trace off, as mainloop gives it, keeping its values for
// the picture; returns them.
StepValues untraced_mainloop_kept(Cells& cell, Console& console);

// The standard constants A to D, then the offer to type them.
void setabcd(Cells& cell, Console& console);

// The nine operands of the main-loop test: A, B, C, D, V, W, X, Y, M.
void inmain(Cells& cell, Console& console);

}  // namespace quorrel

// One main-loop step on block m, traced (mainloop1) or silent (mainloop2),
// and the standard constants (abcd).
#pragma once

#include "maa/modmul.h"
#include "maa/state.h"
#include "maa/step_values.h"
#include "maa/trace.h"

namespace maa {

// Sets a, b, c, d to the standard constants and prints them.
void abcd(State& st, TraceSink& out);

// One step on block m, keeping every value it makes; it changes st as
// mainloop1 does.
StepValues run_step(State& st, Word m);

// One step with every intermediate value printed, from the values that
// run_step keeps; returns them.
StepValues mainloop1(State& st, Word m, TraceSink& out);

// The same step without output. Its two products are folded here on mul32,
// as the silent step is stated; it stays written out, not calls of mul1/mul2a.
inline void mainloop2(State& st, Word m)
{
    st.v = cyc(st.v);
    const Word e = st.v ^ st.w;
    st.x ^= m;
    st.y ^= m;
    const Word f = ((e + st.y) | st.a) & st.c;
    const Word g = ((e + st.x) | st.b) & st.d;

    mul32(st, st.x, f);
    const WordCarry xs = add32(st.u, st.l);
    st.x = xs.word + xs.carry;

    mul32(st, st.y, g);
    const WordCarry ys = add32(st.u + st.u, st.l);
    st.y = ys.word + ys.carry + ys.carry;
}

}  // namespace maa

// The main-loop step as the hardware would do it with a 64-bit product: the
// same operations as maa::mainloop2, but each 32x32-bit product formed in
// one multiplication. It sets the speed limit of the step on this machine.
#pragma once

#include <cstdint>

#include "maa/state.h"
#include "maa/word.h"

namespace bench {

inline void reference_step(maa::State& st, maa::Word m)
{
    using u64 = std::uint64_t;
    st.v = maa::cyc(st.v);
    const maa::Word e = st.v ^ st.w;
    st.x ^= m;
    st.y ^= m;
    const maa::Word f = ((e + st.y) | st.a) & st.c;
    const maa::Word g = ((e + st.x) | st.b) & st.d;

    // mul32 in one multiplication; the folding is mainloop2's own.
    const u64 px = u64{st.x} * f;
    st.u = static_cast<maa::Word>(px >> 32);
    st.l = static_cast<maa::Word>(px);
    const maa::WordCarry xs = maa::add32(st.u, st.l);
    st.x = xs.word + xs.carry;

    const u64 py = u64{st.y} * g;
    st.u = static_cast<maa::Word>(py >> 32);
    st.l = static_cast<maa::Word>(py);
    const maa::WordCarry ys = maa::add32(st.u + st.u, st.l);
    st.y = ys.word + ys.carry + ys.carry;
}

}  // namespace bench

// The main-loop step as the hardware would do it with a 64-bit product: the
// same operations as maa::mainloop2, but each 32x32-bit product formed in
// one multiplication. It sets the speed limit of the step on this machine.
#pragma once

#include <cstdint>

#include "maa/state.h"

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

    const u64 px = u64{st.x} * f;
    const u64 sx = (px >> 32) + (px & 0xFFFFFFFFu);
    st.x = static_cast<maa::Word>(sx + (sx >> 32));

    const u64 py = u64{st.y} * g;
    const u64 sy = ((py >> 31) & 0xFFFFFFFEu) + (py & 0xFFFFFFFFu);
    st.y = static_cast<maa::Word>(sy + 2 * (sy >> 32));
}

}  // namespace bench

/*
 * Runs the core over one message and copies its state into an Authentication after the prelude,
 * after each block and after both coda steps.
 */
#include "vectors/core_authenticator.h"

#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "maa/state.h"
#include "maa/trace.h"

namespace vectors {

Authentication authenticate_with_core(const Message& message)
{
    maa::State st;
    maa::NoTrace quiet;
    maa::open_message(st, message.j, message.k, quiet);

    Authentication a;
    a.x0 = st.x0;
    a.y0 = st.y0;
    a.v0 = st.v0;
    a.w = st.w;
    a.s = st.s;
    a.t = st.t;
    a.after_block.reserve(message.blocks.size());
    for (const Word m : message.blocks) {
        maa::mainloop2(st, m);
        a.after_block.push_back({st.v, st.x, st.y});
    }
    // The coda is two more steps on the same state, S before T.
    maa::mainloop2(st, st.s);
    a.x_s = st.x;
    a.y_s = st.y;
    maa::mainloop2(st, st.t);
    a.x_t = st.x;
    a.y_t = st.y;
    a.z = st.x ^ st.y;
    return a;
}

}  // namespace vectors

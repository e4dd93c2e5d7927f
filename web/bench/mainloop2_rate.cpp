// The benchmark page's measure: the silent main-loop step (mainloop2) of
// the core, compiled for the page as the programs are, timed as the native
// benchmark times it: one block over and over on the state that a prelude
// leaves.
#include <chrono>

#include <emscripten/emscripten.h>

#include "maa/mainloop.h"
#include "maa/prelude.h"

namespace {

constexpr maa::Word key_j = 0x8A4B21C3u;
constexpr maa::Word key_k = 0x5E6F7081u;
constexpr maa::Word block = 0x6B1F02ADu;

maa::Word last_words = 0;  // keeps the steps' result, so that they are done

}  // namespace

// Runs `blocks` steps `rounds` times and returns the nanoseconds a step took.
extern "C" EMSCRIPTEN_KEEPALIVE double maa_mainloop2_ns(int blocks, int rounds)
{
    maa::State st;
    maa::DiscardTrace discard;
    maa::open_message(st, key_j, key_k, discard);
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r)
        for (int i = 0; i < blocks; ++i) maa::mainloop2(st, block);
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    last_words = st.x ^ st.y;
    return took.count() / (static_cast<double>(blocks) * rounds);
}

// The words the last run left, x xor y.
extern "C" EMSCRIPTEN_KEEPALIVE maa::Word maa_last_words() { return last_words; }

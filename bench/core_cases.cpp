// Benchmarks of the core: the silent and traced steps, the prelude, a whole
// authentication, and the 64-bit reference step. Each case first checks that
// it computes the same words as mainloop2.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/reference_step.h"
#include "bench/summary.h"
#include "maa/mainloop.h"
#include "maa/prelude.h"

namespace {

constexpr maa::Word key_j = 0x8A4B21C3u;
constexpr maa::Word key_k = 0x5E6F7081u;
constexpr maa::Word block = 0x6B1F02ADu;

maa::State state_after_prelude()
{
    maa::State st;
    maa::DiscardTrace discard;
    maa::open_message(st, key_j, key_k, discard);
    return st;
}

bool same_words(const maa::State& a, const maa::State& b) { return a.x == b.x && a.y == b.y && a.v == b.v; }

// Runs `step` and mainloop2 side by side from the same state.
template <typename Step>
bool agrees_with_mainloop2(Step step)
{
    maa::State mine = state_after_prelude(), core = mine;
    for (maa::Word i = 0; i < 1000; ++i) {
        step(mine, block + i);
        maa::mainloop2(core, block + i);
        if (!same_words(mine, core)) return false;
    }
    return true;
}

void set_blocks(benchmark::State& state, double blocks_per_iteration)
{
    state.counters["blocks"] = blocks_per_iteration;
}

// Times one step a block on the state a prelude leaves, after checking that
// the step computes the same words as mainloop2.
template <typename Step>
void time_step(benchmark::State& state, Step step)
{
    if (!agrees_with_mainloop2(step)) {
        state.SkipWithError("the step differs from mainloop2");
        return;
    }
    maa::State st = state_after_prelude();
    for (auto _ : state) {
        step(st, block);
        benchmark::DoNotOptimize(st.x);
        benchmark::DoNotOptimize(st.y);
    }
    set_blocks(state, 1);
}

void BM_mainloop2(benchmark::State& state)
{
    time_step(state, [](maa::State& s, maa::Word m) { maa::mainloop2(s, m); });
}
BENCHMARK(BM_mainloop2);

void BM_reference_step(benchmark::State& state) { time_step(state, bench::reference_step); }
BENCHMARK(BM_reference_step);

void BM_mainloop1(benchmark::State& state)
{
    maa::DiscardTrace discard;
    time_step(state, [&](maa::State& s, maa::Word m) { maa::mainloop1(s, m, discard); });
}
BENCHMARK(BM_mainloop1);

void BM_prelude(benchmark::State& state)
{
    maa::DiscardTrace discard;
    maa::State st;
    maa::Word j = key_j;
    for (auto _ : state) {
        maa::prelude(st, j, key_k, maa::PreludeMode::normal, discard);
        benchmark::DoNotOptimize(st.t);
        j += 0x01010101u;
    }
    set_blocks(state, 1);
}
BENCHMARK(BM_prelude);

// Prelude, blocks and coda with the given step; returns Z.
template <typename Step>
maa::Word authenticate(const std::vector<maa::Word>& message, Step step)
{
    maa::DiscardTrace discard;
    maa::State st;
    maa::open_message(st, key_j, key_k, discard);
    for (const maa::Word m : message) step(st, m);
    step(st, st.s);
    step(st, st.t);
    return st.x ^ st.y;
}

// A whole authentication of 256 blocks; the time is given per block of the
// message (the coda's two steps and the prelude are spread over them).
void BM_authentication_256(benchmark::State& state)
{
    std::vector<maa::Word> message(256);
    for (std::size_t i = 0; i < message.size(); ++i) message[i] = block * static_cast<maa::Word>(i + 1);
    const auto silent = [](maa::State& s, maa::Word m) { maa::mainloop2(s, m); };
    maa::DiscardTrace discard;
    const auto traced = [&](maa::State& s, maa::Word m) { maa::mainloop1(s, m, discard); };
    if (authenticate(message, silent) != authenticate(message, traced) ||
        authenticate(message, silent) != authenticate(message, bench::reference_step)) {
        state.SkipWithError("the authentication differs between the steps");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(authenticate(message, silent));
    set_blocks(state, 256);
}
BENCHMARK(BM_authentication_256);

}  // namespace

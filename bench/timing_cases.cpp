// Accuracy of the repeated-blocks timing: fracsec and guesstime on the real
// clock of whole seconds bracket a busy stretch of about 0.3 s, and the
// result is compared with std::chrono::steady_clock over the same stretch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "maa/mainloop.h"
#include "vantrel/timing.h"

namespace {

using std::chrono::steady_clock;

void BM_timing_accuracy(benchmark::State& state)
{
    vantrel::MonotonicSecondsClock clock;
    double worst_ms = 0.0;
    double reads_per_second = 0.0;
    for (auto _ : state) {
        for (int run = 0; run < 5; ++run) {
            maa::State st;
            maa::DiscardTrace discard;
            maa::abcd(st, discard);
            maa::Word t5 = 0;
            vantrel::fracsec(t5, clock);
            const auto start = steady_clock::now();
            auto end = start;
            while (end - start < std::chrono::milliseconds(300)) {
                for (int k = 0; k < 1000; ++k) maa::mainloop2(st, 0x6B1F02ADu);
                benchmark::DoNotOptimize(st.x);
                end = steady_clock::now();
            }
            const double measured = vantrel::guesstime(t5, clock);
            const double truth = std::chrono::duration<double>(end - start).count();
            worst_ms = std::max(worst_ms, std::fabs(measured - truth) * 1000.0);
        }
        maa::Word t5 = 0;
        vantrel::fracsec(t5, clock);
        reads_per_second = vantrel::fracsec(t5, clock);
    }
    state.counters["max_error_ms"] = worst_ms;
    state.counters["clock_reads_per_s"] = reads_per_second;
}
BENCHMARK(BM_timing_accuracy)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Accuracy of the repeated-blocks timing: fracsec and guesstime on the real
// clock of whole seconds bracket a busy stretch of about 0.3 s, and the
// result is compared with std::chrono::steady_clock over the same stretch.
//
// Each iteration is one timed run, and it lasts two to three seconds
// whatever the stretch: the run waits for a change of second, then for the
// end of the second in which the stretch ended, then for one whole second
// of counted reads. So the library's first iteration already passes any
// usual --benchmark_min_time, and one run is made unless a larger minimum
// time or --benchmark_repetitions asks for more.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "maa/mainloop.h"
#include "vantrel/timing.h"

namespace {

using std::chrono::steady_clock;

// The real clock, counting its reads in each second: after guesstime, the
// last whole second is the one whose reads guesstime compared, so its count
// shows the pace of reads without waiting for another second.
class CountingClock final : public vantrel::SecondsClock {
public:
    std::uint32_t now() override
    {
        const std::uint32_t second = clock_.now();
        if (second != second_) {
            reads_in_last_second_ = reads_;
            reads_ = 0;
            second_ = second;
        }
        ++reads_;
        return second;
    }
    std::uint32_t reads_in_last_second() const { return reads_in_last_second_; }

private:
    vantrel::MonotonicSecondsClock clock_;
    std::uint32_t second_ = 0;
    std::uint32_t reads_ = 0;
    std::uint32_t reads_in_last_second_ = 0;
};

void BM_timing_accuracy(benchmark::State& state)
{
    CountingClock clock;
    double worst_ms = 0.0;
    for (auto _ : state) {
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
    state.counters["max_error_ms"] = worst_ms;
    state.counters["runs"] = static_cast<double>(state.iterations());
    state.counters["clock_reads_per_s"] = clock.reads_in_last_second();
}
BENCHMARK(BM_timing_accuracy)->Unit(benchmark::kMillisecond);

}  // namespace

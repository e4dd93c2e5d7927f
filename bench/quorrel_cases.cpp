// quorrel's byte-cell main-loop step, untraced, with its two clock reads and
// its time and X/Y lines printed to a console that discards them.
#include <benchmark/benchmark.h>

#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "quorrel/algorithm.h"
#include "quorrel/cells.h"
#include "quorrel/console.h"
#include "quorrel/tick_clock.h"

namespace {

class DiscardIo final : public platform::ConsoleSide {
public:
    void write(std::string_view) override {}
    void flush() override {}
    std::optional<std::string> read_line() override { return std::nullopt; }
    std::error_code read_failure() const override { return {}; }
    std::error_code write_failure() const override { return {}; }
};

// The state that a prelude and the standard constants leave, in both forms.
struct Start {
    maa::State words;
    quorrel::Cells cells{};
};

// Runs the prelude once on words and copies the result into cells, so both forms start from the
// same eight values and can be stepped side by side.
Start start_after_prelude()
{
    Start s;
    maa::DiscardTrace discard;
    maa::open_message(s.words, 0x8A4B21C3u, 0x5E6F7081u, discard);
    namespace base = quorrel::base;
    const std::pair<quorrel::Base, maa::Word> words[] = {
        {base::x, s.words.x}, {base::y, s.words.y}, {base::v, s.words.v}, {base::w, s.words.w},
        {base::a, s.words.a}, {base::b, s.words.b}, {base::c, s.words.c}, {base::d, s.words.d}};
    for (const auto& [at, value] : words) quorrel::set_word(s.cells, at, value);
    return s;
}

constexpr maa::Word block = 0x6B1F02ADu;

void BM_quorrel_mainloop(benchmark::State& state)
{
    namespace base = quorrel::base;
    DiscardIo io;
    quorrel::LocalTickClock clock;
    quorrel::Console console(io, clock, quorrel::ConsoleSettings{});

    Start check = start_after_prelude();
    // The two steps take their message word differently: mainloop2 as an argument, quorrel's from
    // the cells at base::m. That is why m is written before each call. The word changes with i, so
    // 200 different blocks are compared, and both states carry over from one block to the next.
    for (maa::Word i = 0; i < 200; ++i) {
        quorrel::set_word(check.cells, base::m, block + i);
        quorrel::mainloop(check.cells, console, quorrel::Trace::off);
        maa::mainloop2(check.words, block + i);
        if (quorrel::word_value(check.cells, base::x) != check.words.x ||
            quorrel::word_value(check.cells, base::y) != check.words.y ||
            quorrel::word_value(check.cells, base::v) != check.words.v) {
            // Returning here, before the timed loop, leaves the case marked as failed, and
            // Summary::add then drops it.
            state.SkipWithError("quorrel's step differs from mainloop2");
            return;
        }
    }

    // A fresh start, because the check has already moved its own state on by up to 200 blocks.
    // Writing m once, ahead of the loop, keeps the word-to-cell conversion out of the measured
    // time.
    Start s = start_after_prelude();
    quorrel::set_word(s.cells, base::m, block);
    for (auto _ : state) {
        quorrel::mainloop(s.cells, console, quorrel::Trace::off);
        benchmark::DoNotOptimize(s.cells);
    }
    state.counters["blocks"] = 1;
}
BENCHMARK(BM_quorrel_mainloop);

}  // namespace

// fracsec and guesstime over a scripted clock, and the timing mode's lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "maa/mainloop.h"
#include "vantrel/dialogues.h"
#include "vantrel/script_side.h"
#include "vantrel/test/scripted_clock.h"
#include "vantrel/timing.h"

namespace {

using vantrel::fracsec;
using vantrel::guesstime;

TEST(Fracsec, CountsTheReadsUntilTheSecondChanges)
{
    // The first read gives t5; every further read adds one to the count,
    // which is at least one; any change of the second ends the wait.
    const struct {
        const char* why;
        std::vector<ScriptedClock::Segment> script;
        std::uint32_t count;
        maa::Word t5;
    } cases[] = {
        {"five reads of the second", {{100, 5}, {101, 1}}, 5, 100},
        {"at least one", {{7, 1}, {8, 1}}, 1, 7},
        {"a change backwards", {{50, 3}, {49, 1}}, 3, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ScriptedClock clock(c.script);
        maa::Word t5 = 0;
        EXPECT_EQ(fracsec(t5, clock), c.count);
        EXPECT_EQ(t5, c.t5);
        EXPECT_TRUE(clock.used_up());
    }
}

// The script of a guesstime call after a fracsec that left t5 = start:
// the run ended in second `end`, `rest` reads remained of it, and the next
// whole second gave `whole` reads.
ScriptedClock after_run(std::uint32_t end, std::uint64_t rest, std::uint64_t whole)
{
    // fracsec counts the reads after its first one, up to the changed one,
    // which is also the first read of the next segment.
    return ScriptedClock({{end, rest}, {end + 1, whole + 1}, {end + 2, 1}});
}

TEST(Guesstime, PartOfTheLastSecondPlusWholeSeconds)
{
    const struct {
        const char* why;
        maa::Word start;  // t5 as the fracsec before the run left it
        std::uint32_t end;
        std::uint64_t rest, whole;
        double seconds;
    } cases[] = {
        // The run began at the change from 100 to 101.
        {"a quarter left of the third second", 100, 103, 250, 1000, 2.75},
        {"a run ending in its start second is below one second", 100, 101, 900, 1000, 0.1},
        {"more reads left than in a whole second count as none", 100, 102, 1200, 1000, 1.0},
        {"equal counts give whole seconds", 100, 105, 1000, 1000, 4.0},
        {"the seconds wrap modulo 2^32", 0xFFFFFFFFu, 1, 500, 1000, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ScriptedClock clock = after_run(c.end, c.rest, c.whole);
        maa::Word t5 = c.start;
        EXPECT_DOUBLE_EQ(guesstime(t5, clock), c.seconds);
        EXPECT_EQ(t5, c.end + 1);  // the second of the whole count
        EXPECT_TRUE(clock.used_up());
    }
}

// The state that the timed runs start from, as a prelude and abcd leave it.
vantrel::ProgramState start_state()
{
    vantrel::ProgramState ps;
    ps.st.x = 0x12345678u;
    ps.st.y = 0x9ABCDEF0u;
    ps.st.v = 0x0F0F0F0Fu;
    ps.st.w = 0x11111111u;
    ps.st.a = maa::standard_a;
    ps.st.b = maa::standard_b;
    ps.st.c = maa::standard_c;
    ps.st.d = maa::standard_d;
    ps.st.m = 0xDEADBEEFu;
    return ps;
}

struct TimedRun {
    std::string screen;
    vantrel::ProgramState ps;
};

TimedRun timed_run(std::int16_t nn, ScriptedClock& clock)
{
    TimedRun run{"", start_state()};
    std::istringstream in;
    std::ostringstream out;
    vantrel::ScriptSide side(in, out);
    vantrel::Console con(side, {.echo_lines = true});
    vantrel::time_blocks(run.ps, con, clock, nn);
    EXPECT_TRUE(clock.used_up());
    run.screen = out.str();
    return run;
}

// In the clock scripts below, the first fracsec waits in second 99 for 100;
// the run ends in the third segment's second.

TEST(TimeBlocks, PrintsSecondsAndMillisecondsPerBlock)
{
    ScriptedClock clock({{99, 3}, {100, 1}, {102, 250}, {103, 1001}, {104, 1}});
    const TimedRun run = timed_run(1000, clock);
    EXPECT_EQ(run.screen, "Seconds in mainloop (guesstime)=   2.75\n"
                          "Millisecs per message block=   2.75\n");
    // The blocks ran: the state is that of 1000 steps on m.
    maa::State st = start_state().st;
    for (int n = 0; n < 1000; ++n) maa::mainloop2(st, st.m);
    EXPECT_EQ(run.ps.st.x, st.x);
    EXPECT_EQ(run.ps.st.y, st.y);
    EXPECT_EQ(run.ps.st.v, st.v);
    EXPECT_EQ(run.ps.t5, 103u);
}

TEST(TimeBlocks, TheTimeIsSinglePrecisionAndTheFieldSixWide)
{
    const struct {
        const char* why;
        std::vector<ScriptedClock::Segment> script;
        std::int16_t count;
        const char* screen;
    } cases[] = {
        {"a third of a second over 7 blocks: 47.619... ms",
         {{99, 3}, {100, 1}, {100, 2000}, {101, 3001}, {102, 1}},
         7,
         "Seconds in mainloop (guesstime)=   0.33\n"
         "Millisecs per message block=  47.62\n"},
        // 31/40 s is 0.77499998 in single precision; in double precision
        // the lines would show 0.78 and 96.88.
        {"0.775 s over 8 blocks",
         {{99, 3}, {100, 1}, {100, 9}, {101, 41}, {102, 1}},
         8,
         "Seconds in mainloop (guesstime)=   0.77\n"
         "Millisecs per message block=  96.87\n"},
        {"long runs overflow the field width",
         {{99, 1}, {100, 1}, {1300, 500}, {1301, 1001}, {1302, 1}},
         1,
         "Seconds in mainloop (guesstime)= 1200.50\n"
         "Millisecs per message block= 1200500.00\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ScriptedClock clock(c.script);
        EXPECT_EQ(timed_run(c.count, clock).screen, c.screen);
    }
}

TEST(TimeBlocks, ACountOfZeroOrBelowRunsNoBlockAndHasNoPerBlockFigure)
{
    const struct {
        std::int16_t count;
        std::vector<ScriptedClock::Segment> script;
        const char* seconds;
    } cases[] = {
        {0, {{99, 1}, {100, 1}, {100, 400}, {101, 1001}, {102, 1}}, "0.60"},
        {-5, {{99, 1}, {100, 1}, {100, 999}, {101, 1001}, {102, 1}}, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ScriptedClock clock(c.script);
        const TimedRun run = timed_run(c.count, clock);
        EXPECT_EQ(run.screen, std::string("Seconds in mainloop (guesstime)=   ") + c.seconds +
                                  "\nMillisecs per message block=   none (no block run)\n");
        EXPECT_EQ(run.ps.st.x, 0x12345678u);
        EXPECT_EQ(run.ps.st.y, 0x9ABCDEF0u);
        EXPECT_EQ(run.ps.st.v, 0x0F0F0F0Fu);
    }
}

// A monotonic clock whose microseconds come from a scripted time that
// advances a quarter of a microsecond per look, with optional jumps.
class PacedClockOnScriptedTime final : public vantrel::MonotonicSecondsClock {
public:
    explicit PacedClockOnScriptedTime(std::int64_t start_us) : ns_(start_us * 1000) {}
    // Once the time passes `at_us`, it jumps ahead by `by_us` (a preemption).
    void jump(std::int64_t at_us, std::int64_t by_us)
    {
        jump_at_ns_ = at_us * 1000;
        jump_by_ns_ = by_us * 1000;
    }
    // The next look comes `by_us` later (the program did other work).
    void pause(std::int64_t by_us) { jump(0, by_us); }
    std::int64_t looks = 0;

protected:
    std::int64_t microseconds() override
    {
        ++looks;
        ns_ += 250;
        if (jump_at_ns_ >= 0 && ns_ >= jump_at_ns_) {
            ns_ += jump_by_ns_;
            jump_at_ns_ = -1;
        }
        return ns_ / 1000;
    }

private:
    std::int64_t ns_;
    std::int64_t jump_at_ns_ = -1, jump_by_ns_ = 0;
};

TEST(MonotonicSecondsClock, CountsOneReadPerMicrosecond)
{
    PacedClockOnScriptedTime clock(5'999'000);
    maa::Word t5 = 0;
    // The first read waits for 5.999001 s; the reads then step one
    // microsecond each up to 6.000000 s.
    EXPECT_EQ(fracsec(t5, clock), 999u);
    EXPECT_EQ(t5, 5u);
    // One whole second: from 6.000001 s, where the last count ended.
    EXPECT_EQ(fracsec(t5, clock), 999'999u);
    EXPECT_EQ(t5, 6u);
}

TEST(MonotonicSecondsClock, ShortPreemptionCostsNoReads)
{
    PacedClockOnScriptedTime clock(5'999'000);
    clock.jump(5'999'500, 800);  // 0.8 ms lost in the middle of the count
    maa::Word t5 = 0;
    EXPECT_EQ(fracsec(t5, clock), 999u);
}

TEST(MonotonicSecondsClock, ReadAfterALongGapStartsAfresh)
{
    PacedClockOnScriptedTime clock(5'999'000);
    EXPECT_EQ(clock.now(), 5u);  // 5.999001
    clock.pause(300'000);        // a timed run of 0.3 s between two reads
    EXPECT_EQ(clock.now(), 6u);  // 6.299002: the gap is not made up in reads
    maa::Word t5 = 0;
    EXPECT_EQ(fracsec(t5, clock), 7'000'000u - 6'299'003u);
}

TEST(MonotonicSecondsClock, FollowsTheMonotonicClock)
{
    vantrel::MonotonicSecondsClock clock;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const std::uint32_t now = clock.now();
    EXPECT_LE(static_cast<std::uint32_t>(ts.tv_sec), now);
    EXPECT_LE(now - static_cast<std::uint32_t>(ts.tv_sec), 1u);
}

}  // namespace

// The time of day in ticks, and the timing of a stretch against it.
#include <gtest/gtest.h>

#include "quorrel/tick_clock.h"

namespace {

using namespace quorrel;

TEST(TickClock, TicksOfATimeOfDay)
{
    EXPECT_EQ(ticks_in(0.0), 0);
    EXPECT_EQ(ticks_in(0.054), 0);
    EXPECT_EQ(ticks_in(0.0550), 1);
    EXPECT_EQ(ticks_in(1.0), 18);
    EXPECT_EQ(ticks_in(3600.0), 65543);        // 3600 * 18.2064819... = 65543.3
    EXPECT_EQ(ticks_in(86399.999), 1573040);   // the last tick of the day
}

TEST(TickClock, ElapsedFromASinglePrecisionStart)
{
    // 1573039 ticks is 86399.94292... s, kept in single precision as
    // 86399.9453125. The clock then starts again from 0: a day is added.
    const double late = 1573039 * seconds_per_tick;
    EXPECT_NEAR(elapsed_seconds(start_reading(late), 1 * seconds_per_tick), 0.1096130, 1e-6);
    EXPECT_NEAR(elapsed_seconds(start_reading(late), 0.0), 0.0546875, 1e-9);
    // 1000004 ticks (54925.7129... s) rounds up by 0.0019 when kept: the
    // same reading again gives a small negative time, left as it is.
    const double rounds_up = 1000004 * seconds_per_tick;
    EXPECT_NEAR(elapsed_seconds(start_reading(rounds_up), rounds_up), -0.0019220, 1e-6);
    EXPECT_DOUBLE_EQ(elapsed_seconds(start_reading(0.0), 2 * seconds_per_tick), 2 * seconds_per_tick);
}

}  // namespace

// Numbers, masks, the wrap rule of the screen line and the timing of a
// stretch against the tick clock.
#include <gtest/gtest.h>

#include <string>

#include "number_format.h"
#include "screen_line.h"
#include "tick_clock.h"

namespace {

using namespace quorrel;

TEST(NumberFormat, BlankOrSignThenDigitsThenBlank)
{
    EXPECT_EQ(format_number(5), " 5 ");
    EXPECT_EQ(format_number(256), " 256 ");
    EXPECT_EQ(format_number(0), " 0 ");
    EXPECT_EQ(format_number(-4), "-4 ");
    EXPECT_EQ(format_number(-2147483648LL), "-2147483648 ");
}

TEST(NumberFormat, Masks)
{
    const struct {
        double value;
        const char* mask;
        const char* text;
    } cases[] = {
        {0.0, "##.##", " 0.00"},         {0.0, "##.###", " 0.000"},
        {0.0549254932, "##.##", " 0.05"}, {0.0549254932, "##.###", " 0.055"},
        {0.1098509864, "##.##", " 0.11"}, {0.1098509864, "##.###", " 0.110"},
        {-0.0039, "##.##", "-0.00"},      {-0.0039, "##.###", "-0.004"},
        {12.345, "##.###", "12.345"},     {99.994, "##.##", "99.99"},
        {-9.5, "##.##", "-9.50"},         {-12.5, "##.##", "%-12.50"},
        {99.996, "##.##", "%100.00"},     {123.4567, "##.###", "%123.457"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_through_mask(c.value, c.mask), c.text) << c.value << ' ' << c.mask;
}

TEST(ScreenLine, WrapRuleAndColumn)
{
    const struct {
        std::size_t column, length;
        bool new_line;
        std::size_t after;  // column after printing, without the new line
    } cases[] = {
        {0, 0, false, 0},    {0, 80, false, 80}, {79, 1, false, 80}, {79, 2, true, 81 - 80},
        {80, 1, true, 1},    {50, 30, false, 80}, {50, 31, true, 1},  {0, 81, false, 1},
        {10, 100, false, 30}, {0, 160, false, 80},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(needs_new_line(c.column, c.length), c.new_line) << c.column << '+' << c.length;
        EXPECT_EQ(column_after(c.column, c.length), c.after) << c.column << '+' << c.length;
    }
}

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

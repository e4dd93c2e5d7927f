// The time of day in ticks, and the timing of a stretch against it, across
// midnight and across a change of the UTC offset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "quorrel/tick_clock.h"

namespace {

using namespace quorrel;

TEST(TickClock, TicksOfATimeOfDay)
{
    EXPECT_EQ(ticks_in(0.0), 0);
    EXPECT_EQ(ticks_in(0.054), 0);
    EXPECT_EQ(ticks_in(0.0550), 1);
    EXPECT_EQ(ticks_in(1.0), 18);
    EXPECT_EQ(ticks_in(3600.0), 65543);       // 3600 * 18.2064819... = 65543.3
    EXPECT_EQ(ticks_in(86399.999), 1573040);  // the last tick of the day
}

TEST(TickClock, ElapsedFromASinglePrecisionStart)
{
    // 1573039 ticks is 86399.94292... s, kept in single precision as
    // 86399.9453125. The clock then starts again from 0: a day is added.
    const double late = 1573039 * seconds_per_tick;
    EXPECT_NEAR(elapsed_seconds(start_reading({late}), {1 * seconds_per_tick}), 0.1096130, 1e-6);
    EXPECT_NEAR(elapsed_seconds(start_reading({late}), {0.0}), 0.0546875, 1e-9);
    // 1000004 ticks (54925.7129... s) rounds up by 0.0019 when kept: the
    // same reading again gives a small negative time, left as it is.
    const double rounds_up = 1000004 * seconds_per_tick;
    EXPECT_NEAR(elapsed_seconds(start_reading({rounds_up}), {rounds_up}), -0.0019220, 1e-6);
    EXPECT_DOUBLE_EQ(elapsed_seconds(start_reading({0.0}), {2 * seconds_per_tick}), 2 * seconds_per_tick);
}

TEST(TickClock, AChangeOfTheUtcOffsetIsTakenOut)
{
    constexpr std::int64_t hour = 3600;
    const struct {
        const char* what;
        ClockReading start;
        ClockReading now;
        double elapsed;
    } cases[] = {
        {"into daylight-saving time", {7199.5, -5 * hour}, {10800.0, -4 * hour}, 0.5},
        {"out of it", {7199.5, -4 * hour}, {3600.0, -5 * hour}, 0.5},
        {"no change", {7199.5, -4 * hour}, {7200.0, -4 * hour}, 0.5},
        {"an hour forward at midnight", {86399.5, 0}, {3600.0, hour}, 0.5},
        {"an hour back at midnight", {86399.5, hour}, {82800.0, 0}, 0.5},
        {"a long stretch across a change", {7000.0, -5 * hour}, {10900.0, -4 * hour}, 300.0},
        {"half an hour forward", {7199.5, 5 * hour}, {9000.0, 5 * hour + 1800}, 0.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(elapsed_seconds(start_reading(c.start), c.now), c.elapsed, 1e-3) << c.what;
}

// The time zone set by TZ for the span of a test, the one before put back.
class TimeZone {
public:
    explicit TimeZone(const char* tz)
    {
        if (const char* before = std::getenv("TZ")) before_ = before;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZone()
    {
        if (before_) setenv("TZ", before_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> before_;
};

TEST(TickClock, TheLocalClockAcrossADaylightSavingChange)
{
    // New York's rule, written out so that no zone database is needed.
    const TimeZone new_york("EST5EDT,M3.2.0,M11.1.0");
    // 2025-03-09 06:59:59.96 UTC is 01:59:59.96 EST; a tenth of a second
    // later it is 03:00:00.06 EDT.
    const timespec before{1741503599, 960000000}, after{1741503600, 60000000};
    const TickReading start = local_reading(before), now = local_reading(after);
    EXPECT_EQ(start.ticks, ticks_in(7199.96));
    EXPECT_EQ(start.utc_offset, -5 * 3600);
    EXPECT_EQ(now.ticks, ticks_in(10800.06));
    EXPECT_EQ(now.utc_offset, -4 * 3600);
    const auto seconds = [](TickReading r) {
        return ClockReading{static_cast<double>(r.ticks) * seconds_per_tick, r.utc_offset};
    };
    // A tenth of a second, give or take a tick.
    EXPECT_NEAR(elapsed_seconds(start_reading(seconds(start)), seconds(now)), 0.1, seconds_per_tick);
    // 2025-11-02 05:59:59.96 UTC is 01:59:59.96 EDT, then 01:00:00.06 EST.
    const TickReading fall_start = local_reading({1762063199, 960000000});
    const TickReading fall_now = local_reading({1762063200, 60000000});
    EXPECT_EQ(fall_now.ticks, ticks_in(3600.06));
    EXPECT_NEAR(elapsed_seconds(start_reading(seconds(fall_start)), seconds(fall_now)), 0.1, seconds_per_tick);
}

}  // namespace

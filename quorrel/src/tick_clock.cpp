/*
 * Reads the local time of day as whole ticks with its offset from UTC, and measures the seconds
 * between two readings.
 */
#include "quorrel/tick_clock.h"

#include <cmath>

namespace quorrel {

std::int64_t ticks_in(double seconds_since_midnight)
{
    return static_cast<std::int64_t>(std::floor(seconds_since_midnight * ticks_per_second));
}

TickReading local_reading(const timespec& now)
{
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    const double seconds =
        local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(now.tv_nsec) / 1e9;
    return {ticks_in(seconds), static_cast<std::int64_t>(local.tm_gmtoff)};
}

TickReading LocalTickClock::read()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return local_reading(now);
}

double elapsed_seconds(StartReading start, ClockReading now)
{
    // A change of UTC offset is taken out: from 7000 at offset 0 to 10610 at offset 3600 is 10
    // seconds.
    double elapsed =
        now.seconds - static_cast<double>(start.seconds) - static_cast<double>(now.utc_offset - start.utc_offset);
    // Past midnight, 86390 to 5 gives -86385, which becomes 15.
    if (elapsed < -seconds_per_day / 2) elapsed += seconds_per_day;
    return elapsed;
}

}  // namespace quorrel

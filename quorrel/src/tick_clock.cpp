#include "quorrel/tick_clock.h"

#include <cmath>
#include <ctime>

namespace quorrel {

std::int64_t ticks_in(double seconds_since_midnight)
{
    return static_cast<std::int64_t>(std::floor(seconds_since_midnight * ticks_per_second));
}

std::int64_t LocalTickClock::ticks_since_midnight()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                           static_cast<double>(now.tv_nsec) / 1e9;
    return ticks_in(seconds);
}

double elapsed_seconds(float start, double now)
{
    double elapsed = now - static_cast<double>(start);
    if (elapsed < -seconds_per_day / 2) elapsed += seconds_per_day;
    return elapsed;
}

}  // namespace quorrel

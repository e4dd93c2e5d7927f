/*
 * Measures elapsed time with a clock that reports whole seconds, by counting how many reads fit
 * into what is left of a second and comparing that with a full second's count.
 */
#include "vantrel/timing.h"

#include <ctime>

namespace vantrel {

std::int64_t MonotonicSecondsClock::microseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1000000 + ts.tv_nsec / 1000;
}

std::uint32_t MonotonicSecondsClock::now()
{
    std::int64_t us = microseconds();
    if (last_us_ < 0 || us - last_us_ > catch_up_us) {
        const std::int64_t start = us;
        while (us == start) us = microseconds();
        last_us_ = us;
    } else {
        // Each call moves on by exactly one microsecond, so after a short delay the next calls
        // return at once until caught up, and a second still counts 1000000 calls.
        const std::int64_t next = last_us_ + 1;
        while (us < next) us = microseconds();
        last_us_ = next;
    }
    return static_cast<std::uint32_t>(last_us_ / 1000000);
}

std::uint32_t fracsec(maa::Word& t5, SecondsClock& clock)
{
    std::uint32_t i = 0;
    t5 = clock.now();
    do {
        ++i;
    } while (clock.now() == t5);
    return i;
}

double guesstime(maa::Word& t5, SecondsClock& clock)
{
    const maa::Word t4 = t5;
    std::uint32_t i = fracsec(t5, clock);
    const std::uint32_t secs = t5 - t4 - 1u;
    const std::uint32_t j = fracsec(t5, clock);
    if (i > j) i = j;
    // With t4 = 10, t5 = 13, i = 250000 and j = 1000000 this gives 0.75 + 2 = 2.75.
    return static_cast<double>(j - i) / static_cast<double>(j) + static_cast<double>(secs);
}

}  // namespace vantrel

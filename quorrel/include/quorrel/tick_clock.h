// The time of day in timer ticks since midnight, and the timing of a
// stretch of work against it.
#pragma once

#include <cstdint>

namespace quorrel {

inline constexpr double seconds_per_tick = 0.05492549321979919;  // 65536 / 1.19318 MHz
inline constexpr double ticks_per_second = 18.20648193359375;
inline constexpr double seconds_per_day = 86400.0;

// Source of the time of day; the program uses the local time, tests inject
// their own readings.
class TickClock {
public:
    virtual ~TickClock() = default;
    // Whole ticks since midnight; starts again from 0 at midnight.
    virtual std::int64_t ticks_since_midnight() = 0;
};

// The local time of day.
class LocalTickClock final : public TickClock {
public:
    std::int64_t ticks_since_midnight() override;
};

// A clock that stands at midnight, so that every stretch of work takes no
// time: for replays whose screens must be the same on every run (the
// recorded example screens).
class StillClock final : public TickClock {
public:
    std::int64_t ticks_since_midnight() override { return 0; }
};

// The whole ticks in a time of day given in seconds.
std::int64_t ticks_in(double seconds_since_midnight);

// A start reading is kept in single precision, which rounds a time of day
// to within about 0.004 s.
inline float start_reading(double seconds) { return static_cast<float>(seconds); }

// The seconds from a start reading to a later clock reading. If the clock
// has started again from 0 in between (the difference is below minus half a
// day), one day is added, so a stretch across midnight is not negative.
// Small negative differences from the rounding of the start stay.
double elapsed_seconds(float start, double now);

}  // namespace quorrel

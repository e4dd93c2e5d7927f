// The time of day in timer ticks since midnight, and the timing of a
// stretch of work against it.
#pragma once

#include <cstdint>
#include <ctime>

namespace quorrel {

inline constexpr double seconds_per_tick = 0.05492549321979919;  // 65536 / 1.19318 MHz
inline constexpr double ticks_per_second = 18.20648193359375;
inline constexpr double seconds_per_day = 86400.0;

// One reading of the clock: whole ticks since local midnight, and how far
// local time was ahead of UTC when it was taken, in seconds (negative west
// of Greenwich). The offset changes with daylight-saving time.
struct TickReading {
    std::int64_t ticks = 0;
    std::int64_t utc_offset = 0;
};

// Source of the time of day; the program uses the local time, tests inject
// their own readings.
class TickClock {
public:
    virtual ~TickClock() = default;
    // The ticks start again from 0 at midnight.
    virtual TickReading read() = 0;
};

// The local time of day.
class LocalTickClock final : public TickClock {
public:
    TickReading read() override;
};

// The reading of the local clock at the time `now` (in the zone of TZ).
TickReading local_reading(const timespec& now);

// A clock that stands at midnight, so that every stretch of work takes no
// time: for replays whose screens must be the same on every run (the
// recorded example screens).
class StillClock final : public TickClock {
public:
    TickReading read() override { return {}; }
};

// The whole ticks in a time of day given in seconds.
std::int64_t ticks_in(double seconds_since_midnight);

// A reading as the console gives it: the time of day in seconds, in whole
// ticks, with the reading's offset from UTC.
struct ClockReading {
    double seconds = 0;
    std::int64_t utc_offset = 0;
};

// A start reading is kept in single precision, which rounds a time of day
// to within about 0.004 s.
struct StartReading {
    float seconds = 0;
    std::int64_t utc_offset = 0;
};

inline StartReading start_reading(ClockReading r) { return {static_cast<float>(r.seconds), r.utc_offset}; }

// The seconds from a start reading to a later clock reading. A change of
// the UTC offset in between (into or out of daylight-saving time) is taken
// out, and if the clock has started again from 0 (the difference is then
// below minus half a day) one day is added: a stretch across either shows
// its short true time, within a tick. Small negative differences from the
// rounding of the start stay.
double elapsed_seconds(StartReading start, ClockReading now);

}  // namespace quorrel

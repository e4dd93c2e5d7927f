// The clock of whole seconds for timing a run of repeated main-loop steps,
// refined by counting how often the clock can be read: the run starts right
// at a change of second, and the rest of its last second is measured in
// clock reads against the reads of one whole second.
#pragma once

#include <cstdint>

#include "maa/word.h"

namespace vantrel {

class SecondsClock {
public:
    virtual ~SecondsClock() = default;
    virtual std::uint32_t now() = 0;  // the current time in whole seconds
};

// Whole seconds of CLOCK_MONOTONIC (time(2) reads a coarse clock that can
// change up to a scheduler tick late), read at a steady pace: each read
// waits for the next microsecond and reports the second it falls in. The
// count of reads that fracsec and guesstime compare then grows by one a
// microsecond, whatever the processor's speed, which otherwise drifts by a
// per cent from one second to the next. A read that comes at most
// `catch_up_us` after the previous one continues from the previous
// microsecond, so a short preemption in the middle of a count costs no
// reads; a later read (after a timed run) starts afresh.
class MonotonicSecondsClock : public SecondsClock {
public:
    static constexpr std::int64_t catch_up_us = 2000;

    std::uint32_t now() final;

protected:
    // The monotonic clock in microseconds; tests replace it.
    virtual std::int64_t microseconds();

private:
    std::int64_t last_us_ = -1;  // the microsecond of the last read
};

// Waits for the next change of second and returns the number of clock reads
// made while waiting, at least 1. Leaves in t5 the second current at its start.
std::uint32_t fracsec(maa::Word& t5, SecondsClock& clock);

// Seconds since the change of second at which the timed run began; called
// right after the run, with t5 as the fracsec before the run left it.
double guesstime(maa::Word& t5, SecondsClock& clock);

}  // namespace vantrel

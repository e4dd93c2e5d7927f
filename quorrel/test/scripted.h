// A console over strings for tests: replies from a script, the output kept,
// and a clock whose readings the test sets.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/stream_side.h"
#include "quorrel/console.h"
#include "quorrel/dialogues.h"
#include "quorrel/program_state.h"
#include "quorrel/tick_clock.h"

namespace quorrel_test {

// Gives the listed readings in turn, then keeps the last one; with no list,
// always `fixed`.
class FakeClock final : public quorrel::TickClock {
public:
    explicit FakeClock(std::vector<std::int64_t> readings = {}, std::int64_t fixed = 0)
        : readings_(std::move(readings)), fixed_(fixed)
    {
    }
    std::int64_t ticks_since_midnight() override
    {
        if (next_ < readings_.size()) fixed_ = readings_[next_++];
        return fixed_;
    }
    std::size_t reads() const { return next_; }

private:
    std::vector<std::int64_t> readings_;
    std::size_t next_ = 0;
    std::int64_t fixed_;
};

// A scripted session as a non-terminal input sees it: replies echoed, no
// screen control codes.
struct Scripted {
    explicit Scripted(const std::string& replies, FakeClock clock_readings = FakeClock{},
                      quorrel::ConsoleSettings settings = {true, false})
        : in(replies), clock(std::move(clock_readings)), io(in, out), console(io, clock, settings)
    {
    }
    int run() { return quorrel::run_quorrel(state, console, err); }

    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    FakeClock clock;
    platform::StreamSide<> io;
    quorrel::Console console;
    quorrel::ProgramState state;
};

}  // namespace quorrel_test

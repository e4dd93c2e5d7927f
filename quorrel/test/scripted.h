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

// Gives the listed readings of ticks in turn, then keeps the last one; with
// no list, always `fixed`. Each reading has the UTC offset of the same place
// in `offsets`, 0 past its end.
class FakeClock final : public quorrel::TickClock {
public:
    explicit FakeClock(std::vector<std::int64_t> readings = {}, std::int64_t fixed = 0,
                       std::vector<std::int64_t> offsets = {})
        : readings_(std::move(readings)), offsets_(std::move(offsets)), fixed_{fixed}
    {
    }
    quorrel::TickReading read() override
    {
        if (next_ < readings_.size()) {
            fixed_ = {readings_[next_], next_ < offsets_.size() ? offsets_[next_] : 0};
            ++next_;
        }
        return fixed_;
    }
    std::size_t reads() const { return next_; }

private:
    std::vector<std::int64_t> readings_;
    std::vector<std::int64_t> offsets_;
    std::size_t next_ = 0;
    quorrel::TickReading fixed_;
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

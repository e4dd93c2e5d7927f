// A whole quorrel session in process on arbitrary input, through the
// console as scripted input drives it (replies echoed). The clock of ticks
// is a counter that passes midnight early on, so timed steps wait for
// nothing; the output is dropped, and a session that prints more than a
// bounded amount is cut off there.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/bounded_output.h"
#include "fuzz/fuzz_check.h"
#include "platform/stream_side.h"
#include "quorrel/console.h"
#include "quorrel/dialogues.h"
#include "quorrel/program_state.h"
#include "quorrel/tick_clock.h"

namespace {

// One tick a read, from shortly before midnight.
class CountingClock final : public quorrel::TickClock {
public:
    quorrel::TickReading read() override
    {
        ticks_ = ticks_ + 1 < ticks_per_day ? ticks_ + 1 : 0;
        return {ticks_};
    }

private:
    static constexpr std::int64_t ticks_per_day = 1573040;  // 86400 s of 18.2065 ticks
    std::int64_t ticks_ = ticks_per_day - 20;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SessionStreams session(data, size);
    platform::StreamSide<> io(session.in, session.out.stream());
    CountingClock clock;
    quorrel::Console console(io, clock, quorrel::ConsoleSettings{true, false});
    quorrel::ProgramState state;
    try {
        const int status = quorrel::run_quorrel(state, console, session.err.stream());
        require(status >= 0 && status <= 2, "quorrel ends with 0, 1 or 2");
    } catch (const OutputSpent&) {
    }
    return 0;
}

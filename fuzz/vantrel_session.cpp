// A whole vantrel session in process on arbitrary input, through the
// scripted console. The clock of whole seconds is a counter, so a timed run
// of repeated blocks waits for nothing; the output is dropped, and a
// session that prints more than a bounded amount is cut off there.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/bounded_output.h"
#include "fuzz/fuzz_check.h"
#include "vantrel/dialogues.h"
#include "vantrel/script_side.h"
#include "vantrel/timing.h"

namespace {

// Seconds of one to five reads in turn, so that the counts that guesstime
// compares differ from one second to the next.
class CountingClock final : public vantrel::SecondsClock {
public:
    std::uint32_t now() override
    {
        if (++reads_ > length_) {
            reads_ = 1;
            ++second_;
            length_ = length_ % 5 + 1;
        }
        return second_;
    }

private:
    std::uint32_t second_ = 1000;
    std::uint32_t length_ = 1;
    std::uint32_t reads_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SessionStreams session(data, size);
    vantrel::ScriptSide side(session.in, session.out.stream());
    vantrel::Console console(side, {.echo_lines = true});
    CountingClock clock;
    vantrel::ProgramState state;
    try {
        const int status = vantrel::run_vantrel(state, console, clock, session.err.stream());
        require(status == 0 || status == 1, "vantrel ends with 0 (quit) or 1 (end of input)");
    } catch (const OutputSpent&) {
    }
    return 0;
}

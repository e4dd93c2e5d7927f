// quorrel's example sessions give exactly the recorded screens, time
// figures included, when its clock stands still: the whole program but its
// entry point, on the replies of examples/quorrel/tableN.txt.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "conformance/test/conformance_check.h"
#include "conformance/test/locations.h"
#include "platform/stream_side.h"
#include "quorrel/console.h"
#include "quorrel/dialogues.h"
#include "quorrel/program_state.h"
#include "quorrel/tick_clock.h"

namespace {

using namespace conformance;

class StillClockReplay : public testing::TestWithParam<int> {};

TEST_P(StillClockReplay, ScreenIsExactlyAsRecorded)
{
    const int table = GetParam();
    const std::string stem = examples_dir() + "/quorrel/table" + std::to_string(table);
    std::istringstream in(read_file(stem + ".txt"));
    std::ostringstream out, err;
    platform::StreamSide<> io(in, out);
    quorrel::StillClock clock;
    // As the program runs on input that is not a terminal: replies echoed,
    // no screen control.
    quorrel::Console console(io, clock, {true, false});
    quorrel::ProgramState state;
    const int status = quorrel::run_quorrel(state, console, err);
    io.flush();

    const std::string recorded = read_file(stem + ".screen");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.str(), recorded) << stem << ".txt";
    Check check(table, "quorrel example, still clock");
    check.replay(status == 0 && out.str() == recorded, "the screen differs from " + stem + ".screen");
}

INSTANTIATE_TEST_SUITE_P(Sessions, StillClockReplay, testing::ValuesIn(table_numbers()),
                         [](const testing::TestParamInfo<int>& param) {
                             return "table" + std::to_string(param.param);
                         });

}  // namespace

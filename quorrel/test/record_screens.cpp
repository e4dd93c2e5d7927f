// Records quorrel's screens from the current build (tools/record): each
// transcript's screen and status and each example's tableN.screen, on a
// clock that stands still, as the transcript tests run them.
#include <optional>
#include <string>

#include "quorrel/test/scripted.h"
#include "testsupport/recording.h"

int main(int argc, char** argv)
{
    return testsupport::record_screens(
        argc, argv, [](const std::string& input, const std::optional<std::string>& /*no clock is read*/) {
            quorrel_test::Scripted session(input, quorrel_test::FakeClock{});
            const int status = session.run();
            return testsupport::RecordedRun{session.out.str(), status};
        });
}

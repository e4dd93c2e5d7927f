// Records vantrel's screens from the current build (tools/record): each
// transcript's screen and status, on its clock script where it has one, and
// each example's tableN.screen, run as the transcript tests run them.
#include <optional>
#include <string>

#include "testsupport/recording.h"
#include "vantrel/test/scripted_session.h"

int main(int argc, char** argv)
{
    return testsupport::record_screens(argc, argv,
                                       [](const std::string& input, const std::optional<std::string>& clock_script) {
                                           ScriptedSession session(input);
                                           const int status = session.run(clock_script);
                                           return testsupport::RecordedRun{session.out.str(), status};
                                       });
}

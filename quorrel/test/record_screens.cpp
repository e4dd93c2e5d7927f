// Records quorrel's screens from the current build (tools/record): each
// transcript's NAME.out and each example's tableN.screen, on a clock that
// stands still, as the transcript tests run them.
#include <filesystem>
#include <string>

#include "quorrel/test/scripted.h"
#include "testsupport/recording.h"

int main(int argc, char** argv)
{
    return testsupport::record_screens(argc, argv, [](const std::string& input, const std::filesystem::path&) {
        quorrel_test::Scripted session(input, quorrel_test::FakeClock{});
        session.run();
        return session.out.str();
    });
}

// Records vantrel's screens from the current build (tools/record): each
// transcript's NAME.out, with its NAME.clock where there is one, and each
// example's tableN.screen, run as the transcript tests run them.
#include <filesystem>
#include <optional>
#include <string>

#include "testsupport/recording.h"
#include "testsupport/text.h"
#include "vantrel/test/scripted_session.h"

int main(int argc, char** argv)
{
    return testsupport::record_screens(argc, argv, [](const std::string& input, const std::filesystem::path& stem) {
        std::filesystem::path clock_file = stem;
        clock_file += ".clock";
        std::optional<std::string> clock_script;
        if (std::filesystem::exists(clock_file)) clock_script = testsupport::read_file(clock_file);
        ScriptedSession session(input);
        session.run(clock_script);
        return session.out.str();
    });
}

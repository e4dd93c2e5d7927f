#include "testsupport/recording.h"

#include <fstream>
#include <iostream>

#include "testsupport/text.h"

namespace testsupport {

namespace {

// The screen file of an input file; empty for a file of another kind.
std::filesystem::path screen_file(const std::filesystem::path& input)
{
    if (input.extension() == ".in") return std::filesystem::path(input).replace_extension(".out");
    if (input.extension() == ".txt") return std::filesystem::path(input).replace_extension(".screen");
    return {};
}

}  // namespace

int record_screens(int argc, const char* const* argv, const ScreenOf& screen_of)
{
    int status = 0;
    for (int n = 1; n < argc; ++n) {
        const std::filesystem::path input = argv[n];
        const std::filesystem::path screen = screen_file(input);
        if (screen.empty()) {
            std::cerr << input.string() << ": neither a transcript (.in) nor an example (.txt)\n";
            status = 2;
            continue;
        }
        const std::string recorded = screen_of(read_file(input), std::filesystem::path(input).replace_extension());
        if (std::filesystem::exists(screen) && read_file(screen) == recorded) continue;
        std::ofstream out(screen, std::ios::binary);
        out << recorded;
        if (!out.flush()) {
            std::cerr << screen.string() << ": could not be written\n";
            return 3;
        }
        std::cout << "recorded " << screen.string() << "\n";
    }
    return status;
}

}  // namespace testsupport

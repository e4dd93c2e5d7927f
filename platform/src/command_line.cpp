#include "platform/command_line.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace platform {

namespace {

// The status after --help or --version: 0 once the text is out, 3 with the
// system's words when it could not be written.
int written(std::string_view name, std::ostream& out, std::ostream& err)
{
    errno = 0;
    out.flush();
    if (out) return 0;
    const int error = errno != 0 ? errno : EIO;
    err << name << ": write error: " << std::strerror(error) << "\n";
    return 3;
}

}  // namespace

std::optional<int> answer_command_line(int argc, const char* const* argv, const ProgramText& program,
                                       std::ostream& out, std::ostream& err)
{
    if (argc <= 1) return std::nullopt;
    const std::string_view first = argv[1];
    if (argc == 2 && first == "--help") {
        out << program.usage;
        return written(program.name, out, err);
    }
    if (argc == 2 && first == "--version") {
        out << program.name << ' ' << program.version << "\n";
        return written(program.name, out, err);
    }
    // An argument after --help or --version is the one that is not expected.
    const bool known = first == "--help" || first == "--version";
    const std::string_view unexpected = known ? std::string_view(argv[2]) : first;
    err << program.name << ": unexpected argument '" << unexpected << "'; try '" << program.name
        << " --help'\n";
    return 2;
}

}  // namespace platform

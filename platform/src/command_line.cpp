#include "platform/command_line.h"

#include <cerrno>
#include <iostream>
#include <string>

#include "platform/program_end.h"

namespace platform {

namespace {

int status(ExitStatus s) { return static_cast<int>(s); }

// The status after --help or --version: quit once the text is out, io_error
// with the system's words when it could not be written.
int written(std::string_view name, std::ostream& out, std::ostream& err)
{
    errno = 0;
    out.flush();
    if (out) return status(ExitStatus::quit);
    const ProgramEnd end{ExitStatus::io_error, IoFault::write,
                         std::error_code(errno != 0 ? errno : EIO, std::generic_category())};
    err << end_note(name, end);
    return status(end.status);
}

}  // namespace

std::string usage_text(const ProgramText& program)
{
    const std::string name(program.name);
    std::string forms = std::string(program.commands) + name + " [--help | --version]\n";
    // Every form after the first lines up under the first.
    for (std::size_t at = forms.find('\n'); at + 1 < forms.size(); at = forms.find('\n', at + 1))
        forms.insert(at + 1, "       ");
    return "Usage: " + forms + "\n" + std::string(program.about) +
           "\n"
           "Options:\n"
           "  --help     print this usage and exit\n"
           "  --version  print the name and version and exit\n"
           "\n"
           "Exit status:\n" +
           std::string(program.exit_statuses) + "\nSee man " + name +
           " (package man-db) and /usr/share/doc/maa-console/README.md\n";
}

std::optional<int> answer_command_line(int argc, const char* const* argv, const ProgramText& program,
                                       std::ostream& out, std::ostream& err)
{
    if (argc <= 1) return std::nullopt;
    const std::string_view first = argv[1];
    if (argc == 2 && first == "--help") {
        out << usage_text(program);
        return written(program.name, out, err);
    }
    if (argc == 2 && first == "--version") {
        out << program.name << ' ' << program.version << "\n";
        return written(program.name, out, err);
    }
    // An argument after --help or --version is the one that is not expected.
    const bool known = first == "--help" || first == "--version";
    const std::string_view unexpected = known ? std::string_view(argv[2]) : first;
    err << program.name << ": unexpected argument '" << unexpected << "'; try '" << program.name << " --help'\n";
    return status(ExitStatus::unexpected_argument);
}

std::optional<int> answer_command_line(int argc, const char* const* argv, const ProgramText& program)
{
    return answer_command_line(argc, argv, program, std::cout, std::cerr);
}

}  // namespace platform

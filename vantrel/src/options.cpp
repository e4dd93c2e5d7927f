#include "options.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string_view>

namespace vantrel {

namespace {

// The exit statuses, the one list that the usage shows.
constexpr std::string_view exit_statuses =
    "  0  choice 6 (Quit), or after --help or --version\n"
    "  1  the input ended before choice 6 (a note on standard error)\n"
    "  2  an unexpected command-line argument\n"
    "  3  a read of the input or a write of the output failed\n";

void print_usage(std::ostream& out)
{
    out << "Usage: vantrel [--help | --version]\n"
           "\n"
           "Exercises the Message Authenticator Algorithm (MAA, ISO 8731-2) step by step,\n"
           "in mixed case: the small functions, the prelude, one main-loop step, a whole\n"
           "message and a repeated block, each value printed in hexadecimal.\n"
           "\n"
           "It is interactive: run it without arguments, press a key for the menu, type\n"
           "the number of a test and answer its prompts.\n"
           "\n"
           "To script it, put the answers on standard input: numbers are taken from the\n"
           "lines and echoed, and each key press takes the next whole line, e.g.\n"
           "  printf '\\n1\\n12345678 9ABCDEF0\\n\\n6\\n' | vantrel\n"
           "\n"
           "Options:\n"
           "  --help     print this usage and exit\n"
           "  --version  print the name and version and exit\n"
           "\n"
           "Exit status:\n"
        << exit_statuses
        << "\n"
           "Manual: man vantrel (in the source tree: man -l man/vantrel.1).\n";
}

// The status after --help or --version: 0 once the text is out, 3 with the
// system's words when it could not be written.
int written(std::ostream& out, std::ostream& err)
{
    errno = 0;
    out.flush();
    if (out) return 0;
    const int error = errno != 0 ? errno : EIO;
    err << "vantrel: write error: " << std::strerror(error) << "\n";
    return 3;
}

}  // namespace

std::optional<int> answer_command_line(int argc, const char* const* argv, std::ostream& out,
                                       std::ostream& err)
{
    if (argc <= 1) return std::nullopt;
    const std::string_view first = argv[1];
    if (argc == 2 && first == "--help") {
        print_usage(out);
        return written(out, err);
    }
    if (argc == 2 && first == "--version") {
        out << "vantrel " MAA_VERSION "\n";
        return written(out, err);
    }
    // An argument after --help or --version is the one that is not expected.
    const bool known = first == "--help" || first == "--version";
    const std::string_view unexpected = known ? std::string_view(argv[2]) : first;
    err << "vantrel: unexpected argument '" << unexpected << "'; try 'vantrel --help'\n";
    return 2;
}

}  // namespace vantrel

#include "options.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string_view>

namespace quorrel {

namespace {

// The exit statuses (see ExitStatus), the one list that the usage shows.
constexpr std::string_view exit_statuses =
    "  0  choice 6 (QUIT), or after --help or --version\n"
    "  1  the input ended before choice 6 (a note on standard error)\n"
    "  2  a numeric answer outside the range of its integer (\"Overflow\"),\n"
    "     or an unexpected command-line argument\n"
    "  3  a read of the input or a write of the output failed\n";

void print_usage(std::ostream& out)
{
    out << "Usage: quorrel [--help | --version]\n"
           "\n"
           "Exercises the Message Authenticator Algorithm (MAA, ISO 8731-2) step by step,\n"
           "in upper case, on words held as four byte cells: the small functions, the\n"
           "prelude, one main-loop step, a whole message and a repeated block, with the\n"
           "time of every main-loop step.\n"
           "\n"
           "It is interactive: run it without arguments, type the number of a test after\n"
           "\"SELECT BY NUMBER\" and answer each question with a line.\n"
           "\n"
           "To script it, put one answer a line on standard input; each line taken is\n"
           "echoed, e.g.\n"
           "  printf '1\\n12345678\\n9ABCDEF0\\n6\\n' | quorrel\n"
           "\n"
           "Options:\n"
           "  --help     print this usage and exit\n"
           "  --version  print the name and version and exit\n"
           "\n"
           "Exit status:\n"
        << exit_statuses
        << "\n"
           "Manual: man quorrel (in the source tree: man -l man/quorrel.1).\n";
}

// The status after --help or --version: 0 once the text is out, 3 with the
// system's words when it could not be written.
int written(std::ostream& out, std::ostream& err)
{
    errno = 0;
    out.flush();
    if (out) return 0;
    const int error = errno != 0 ? errno : EIO;
    err << "quorrel: write error: " << std::strerror(error) << "\n";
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
        out << "quorrel " MAA_VERSION "\n";
        return written(out, err);
    }
    // An argument after --help or --version is the one that is not expected.
    const bool known = first == "--help" || first == "--version";
    const std::string_view unexpected = known ? std::string_view(argv[2]) : first;
    err << "quorrel: unexpected argument '" << unexpected << "'; try 'quorrel --help'\n";
    return 2;
}

}  // namespace quorrel

/*
 * Answers a command line that holds nothing but --help or --version and returns nothing for the
 * others, so that the caller goes on with them. The test is made here, before the shared platform
 * answer is called with the program's name, usage text and version, so --help among other
 * arguments is never taken as a request for help. The status returned is the one the platform call
 * gives.
 */
#include "options.h"

#include <string_view>

#include "platform/command_line.h"

namespace vectors {

namespace {

// The usage --help prints; its exit statuses are those of ExitStatus.
constexpr std::string_view usage =
    "Usage: maa-vectors generate [--count N] [--seed S] [--blocks MIN-MAX] [--trace]\n"
    "       maa-vectors check FILE\n"
    "       maa-vectors [--help | --version]\n"
    "\n"
    "Test vectors of the Message Authenticator Algorithm (MAA, ISO 8731-2).\n"
    "generate writes N vectors (1000) from seed S (1), messages of MIN to MAX\n"
    "blocks (1-256), each computed by the core and by quorrel's byte-cell\n"
    "procedures; --trace adds V, X and Y after every block. check recomputes\n"
    "every vector of FILE (- for standard input), written by any implementation,\n"
    "and reports each value that differs and each malformed record.\n"
    "It is not interactive: it reads no standard input unless FILE is -.\n"
    "\n"
    "Exit status:\n"
    "  0  the vectors written, or every value checked held; --help, --version\n"
    "  1  check: a value differs, a record is malformed, or there is no vector\n"
    "  2  an unexpected command-line argument\n"
    "  3  FILE could not be read or the output could not be written\n"
    "  4  generate: the two implementations differ; nothing is written\n"
    "\n"
    "Manual: man maa-vectors (in the source tree: man -l man/maa-vectors.1).\n";

}  // namespace

std::optional<int> answer_help_or_version(int argc, const char* const* argv, std::ostream& out,
                                          std::ostream& err)
{
    // argv[1] is read only once argc is known to be 2; a run without arguments (argc 1) or
    // `generate --help` (argc 3) returns nothing here.
    if (argc != 2) return std::nullopt;
    const std::string_view only = argv[1];
    if (only != "--help" && only != "--version") return std::nullopt;
    return platform::answer_command_line(argc, argv, {"maa-vectors", usage, MAA_VERSION}, out, err);
}

}  // namespace vectors

/*
 * Holds quorrel's usage text and answers the command line with it. The work of reading the
 * arguments is left to the platform's function, which gets the program's name, usage and version
 * together with the caller's two streams.
 */
#include "options.h"

#include <string_view>

#include "platform/command_line.h"

namespace quorrel {

namespace {

// The usage --help prints; its exit statuses (see ExitStatus) are the one
// list of them.
constexpr std::string_view usage =
    "Usage: quorrel [--help | --version]\n"
    "\n"
    "Exercises the Message Authenticator Algorithm (MAA, ISO 8731-2) step by step,\n"
    "in upper case, on words held as four byte cells: the small functions, the\n"
    "prelude, one main-loop step, a whole message and a repeated block, with the\n"
    "time of every main-loop step.\n"
    "\n"
    "It is interactive: run it without arguments, type the number of a test after\n"
    "\"SELECT BY NUMBER\" and answer each question with a line.\n"
    "\n"
    "Words are typed in hexadecimal with upper-case digits 0-9 and A-F. Another\n"
    "character counts as its code less 48, less 7 more above 9 (a to f count 42 to\n"
    "47): X? abcdef12 gives 2CB 2ED 30F 12, and X? -1 gives 00 00 00 0FFD1.\n"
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
    "  0  choice 6 (QUIT), or after --help or --version\n"
    "  1  the input ended before choice 6 (a note on standard error)\n"
    "  2  a numeric answer outside the range of its integer (\"Overflow\"),\n"
    "     or an unexpected command-line argument\n"
    "  3  a read of the input or a write of the output failed\n"
    "\n"
    "See man quorrel (package man-db) and /usr/share/doc/maa-console/README.md\n";

}  // namespace

// The platform's result is handed back unchanged: a value is the status for an answered command
// line, and an empty result means there was nothing to answer.
std::optional<int> answer_command_line(int argc, const char* const* argv, std::ostream& out,
                                       std::ostream& err)
{
    // The platform:: prefix is needed, because inside this namespace the bare name finds the
    // four-argument function being defined here. The braces fill the program description by
    // position, so name, usage and version must keep this order.
    return platform::answer_command_line(argc, argv, {"quorrel", usage, MAA_VERSION}, out, err);
}

}  // namespace quorrel

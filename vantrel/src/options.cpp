/*
 * Holds the text of the usage and hands it, with the program's name and version, to the platform's
 * command-line code, which does the answering. The usage is one constant joined from adjacent
 * literals, so each line needs its own \n. In the printf example the backslashes are doubled, so
 * that the reader sees \n and can paste the command into a shell.
 */
#include "options.h"

#include <string_view>

#include "platform/command_line.h"

namespace vantrel {

namespace {

// The usage --help prints; its exit statuses are the one list of them.
constexpr std::string_view usage =
    "Usage: vantrel [--help | --version]\n"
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
    "  0  choice 6 (Quit), or after --help or --version\n"
    "  1  the input ended before choice 6 (a note on standard error)\n"
    "  2  an unexpected command-line argument\n"
    "  3  a read of the input or a write of the output failed\n"
    "\n"
    "See man vantrel (package man-db) and /usr/share/doc/maa-console/README.md\n";

}  // namespace

std::optional<int> answer_command_line(int argc, const char* const* argv, std::ostream& out,
                                       std::ostream& err)
{
    // The result goes back unchanged: a value is the exit status to end with, and an empty
    // optional lets the dialogue run.
    return platform::answer_command_line(argc, argv, {"vantrel", usage, MAA_VERSION}, out, err);
}

}  // namespace vantrel

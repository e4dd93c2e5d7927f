// quorrel: exercises the Message Authenticator Algorithm step by step on
// words held as byte cells. Reads replies from standard input, writes the
// dialogue to standard output.
#include <iostream>

#include "platform/command_line.h"
#include "platform/standard_streams.h"
#include "platform/stream_side.h"
#include "quorrel/console.h"
#include "quorrel/dialogues.h"
#include "quorrel/program_state.h"
#include "quorrel/tick_clock.h"

// What --help says; the exit statuses are those of platform::ExitStatus,
// with their meaning for quorrel.
constexpr platform::ProgramText program{
    .name = "quorrel",
    .version = MAA_VERSION,
    .about = "Exercises the Message Authenticator Algorithm (MAA, ISO 8731-2) step by step,\n"
             "in upper case, on words held as four byte cells: the small functions, the\n"
             "prelude, one main-loop step, a whole message and a repeated block, with the\n"
             "time of every main-loop step. It is interactive: run it without arguments,\n"
             "type the number of a test after \"SELECT BY NUMBER\" and answer each question\n"
             "with a line; to script it, put one answer a line on standard input (each line\n"
             "taken is echoed):\n"
             "  printf '1\\n12345678\\n9ABCDEF0\\n6\\n' | quorrel\n"
             "\n"
             "Words are typed in hexadecimal with upper-case digits 0-9 and A-F. Any other\n"
             "character counts as its character code less 48, less 7 more when that is\n"
             "above 9 (a to f count 42 to 47): X? abcdef12 gives 2CB 2ED 30F 12, and X? -1\n"
             "gives 00 00 00 0FFD1. A decimal number outside its range prints \"Overflow\";\n"
             "an &H, &B or &O number keeps its lower 16 bits, taken as a signed number:\n"
             "&H10005 is 5.\n",
    .exit_statuses = "  0  choice 6 (QUIT), or after --help or --version\n"
                     "  1  the input ended before choice 6 (a note on standard error)\n"
                     "  2  a numeric answer outside the range of its integer (\"Overflow\"),\n"
                     "     or an unexpected command-line argument\n"
                     "  3  a read of the input or a write of the output failed\n",
};

// The objects are built in the order they depend on one another. They are destroyed in reverse, so
// the console goes before the clock, the stream side and the streams it was given.
int main(int argc, char** argv)
{
    // A status here means the arguments have settled the run, as --help does, and the program ends
    // before any dialogue starts. An empty result lets the session go on.
    if (const auto status = platform::answer_command_line(argc, argv, program)) return *status;
    platform::StandardStreams streams;
    platform::StreamSide<> side(streams.in, streams.out);  // a terminal echoes the typing itself
    quorrel::LocalTickClock clock;
    quorrel::Console console(side, clock, quorrel::settings_for_standard_streams());
    // One state serves the whole session, so cells filled by one test keep their words until a
    // later test writes over them. No picture is attached here.
    quorrel::ProgramState state;
    // The result becomes the exit status of the process. Notes go to standard error, so they do
    // not mix with a dialogue captured from standard output.
    return quorrel::run_quorrel(state, console, std::cerr);
}

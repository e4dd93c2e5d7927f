// vantrel: the mixed-case console for exercising the Message Authenticator
// Algorithm step by step. On a terminal it reads typed lines and raw keys;
// with other input it runs the same dialogues from the lines of the input.
#include <iostream>

#include <unistd.h>

#include "platform/command_line.h"
#include "platform/standard_streams.h"
#include "vantrel/console.h"
#include "vantrel/dialogues.h"
#include "vantrel/program_state.h"
#include "vantrel/script_side.h"
#include "vantrel/terminal_side.h"
#include "vantrel/timing.h"

// What --help says; the exit statuses are those of platform::ExitStatus,
// with their meaning for vantrel.
constexpr platform::ProgramText program{
    .name = "vantrel",
    .version = MAA_VERSION,
    .about = "Exercises the Message Authenticator Algorithm (MAA, ISO 8731-2) step by step,\n"
             "in mixed case: the small functions, the prelude, one main-loop step, a whole\n"
             "message and a repeated block, each value printed in hexadecimal.\n"
             "\n"
             "It is interactive: run it without arguments, press a key for the menu, type\n"
             "the number of a test and answer its prompts. A timed run of choice 5 waits on\n"
             "the clock: it takes two to three seconds.\n"
             "\n"
             "To script it, put the answers on standard input: numbers are taken from the\n"
             "lines and echoed, and each key press takes the next whole line, e.g.\n"
             "  printf '\\n1\\n12345678 9ABCDEF0\\n\\n6\\n' | vantrel\n",
    .exit_statuses = "  0  choice 6 (Quit), or after --help or --version\n"
                     "  1  the input ended before choice 6 (a note on standard error)\n"
                     "  2  an unexpected command-line argument\n"
                     "  3  a read of the input or a write of the output failed\n",
};

int main(int argc, char** argv)
{
    if (const auto status = platform::answer_command_line(argc, argv, program)) return *status;
    vantrel::MonotonicSecondsClock clock;
    vantrel::ProgramState state;
    if (isatty(STDIN_FILENO)) {
        vantrel::TerminalSide terminal;  // echoes the typing itself
        vantrel::Console con(terminal, {.echo_lines = false});
        return vantrel::run_vantrel(state, con, clock, std::cerr);
    }
    platform::StandardStreams streams;
    vantrel::ScriptSide script(streams.in, streams.out);
    vantrel::Console con(script, {.echo_lines = true});
    return vantrel::run_vantrel(state, con, clock, std::cerr);
}

// quorrel: exercises the Message Authenticator Algorithm step by step on
// words held as byte cells. Reads replies from standard input, writes the
// dialogue to standard output.
#include <iostream>

#include <unistd.h>

#include "options.h"
#include "platform/fd_streambuf.h"
#include "quorrel/console.h"
#include "quorrel/dialogues.h"
#include "quorrel/program_state.h"
#include "quorrel/tick_clock.h"

int main(int argc, char** argv)
{
    if (const auto status = quorrel::answer_command_line(argc, argv, std::cout, std::cerr))
        return *status;
    platform::FdStreambuf input(STDIN_FILENO);
    platform::FdStreambuf output(STDOUT_FILENO);
    std::istream in(&input);
    std::ostream out(&output);
    quorrel::StreamIo io(in, out, std::cerr);
    quorrel::LocalTickClock clock;
    quorrel::Console console(io, clock, quorrel::settings_for_standard_streams());
    quorrel::ProgramState state;
    return quorrel::run_quorrel(state, console);
}

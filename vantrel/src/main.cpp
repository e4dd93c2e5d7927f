// vantrel: the mixed-case console for exercising the Message Authenticator
// Algorithm step by step. On a terminal it reads typed lines and raw keys;
// with other input it runs the same dialogues from the lines of the input.
#include <iostream>

#include <unistd.h>

#include "options.h"
#include "platform/fd_streambuf.h"
#include "vantrel/dialogues.h"
#include "vantrel/script_console.h"
#include "vantrel/terminal_console.h"
#include "vantrel/timing.h"

int main(int argc, char** argv)
{
    if (const auto status = vantrel::answer_command_line(argc, argv, std::cout, std::cerr))
        return *status;
    vantrel::MonotonicSecondsClock clock;
    if (isatty(STDIN_FILENO)) {
        vantrel::TerminalConsole con;
        return vantrel::run_vantrel(con, clock, std::cerr);
    }
    platform::FdStreambuf input(STDIN_FILENO);
    platform::FdStreambuf output(STDOUT_FILENO);
    std::istream in(&input);
    std::ostream out(&output);
    vantrel::ScriptConsole con(in, out);
    return vantrel::run_vantrel(con, clock, std::cerr);
}

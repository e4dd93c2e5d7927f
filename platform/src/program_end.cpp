/*
 * Turns a ProgramEnd thrown out of the dialogues into a note on `err` and an exit status; other
 * exceptions pass through run_to_end.
 */
#include "platform/program_end.h"

#include <ostream>

namespace platform {

std::string end_note(std::string_view program_name, const ProgramEnd& end)
{
    const std::string name(program_name);
    // The fault is looked at before the status, so a failed transfer gets its system message; with
    // no fault, the status alone decides.
    switch (end.fault) {
    case IoFault::read: return name + ": error reading input: " + end.error.message() + "\n";
    case IoFault::write: return name + ": write error: " + end.error.message() + "\n";
    case IoFault::none: break;
    }
    return end.status == ExitStatus::end_of_input ? name + ": end of input\n" : "";
}

int run_to_end(std::string_view program_name, std::ostream& err, const std::function<void()>& dialogues)
{
    try {
        dialogues();
        return static_cast<int>(ExitStatus::quit);
    } catch (const ProgramEnd& end) {
        err << end_note(program_name, end) << std::flush;
        return static_cast<int>(end.status);
    }
}

}  // namespace platform

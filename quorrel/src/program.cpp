/*
 * Runs the menu loop until it returns or a ProgramEnd thrown inside it unwinds to here and
 * supplies the exit status.
 */
#include "program.h"

#include "dialogues.h"
#include "program_end.h"

namespace quorrel {

int run_quorrel(ProgramState& state, Console& console)
{
    try {
        console.text_mode();
        console.clear_screen();
        menu_loop(state, console);
        return static_cast<int>(ExitStatus::quit);
    } catch (const ProgramEnd& end) {
        return static_cast<int>(end.status);
    }
}

}  // namespace quorrel

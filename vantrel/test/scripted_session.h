// A whole vantrel session on scripted input, over strings: the console as
// the program makes it for input that is not a terminal. The transcript
// tests and the recorder of their screens run sessions the same way.
#pragma once

#include <optional>
#include <sstream>
#include <string>

#include "vantrel/console.h"
#include "vantrel/dialogues.h"
#include "vantrel/script_side.h"
#include "vantrel/test/scripted_clock.h"

struct ScriptedSession {
    explicit ScriptedSession(const std::string& input) : in(input) {}

    // Runs the program: on a clock that reads out `clock_script` (a case's
    // clock section) when there is one, else on a clock that must not be
    // read. Returns the exit status.
    int run(const std::optional<std::string>& clock_script)
    {
        if (!clock_script) {
            UnusedClock clock;
            return vantrel::run_vantrel(state, con, clock, err);
        }
        ScriptedClock clock = ScriptedClock::from_text(*clock_script);
        const int status = vantrel::run_vantrel(state, con, clock, err);
        clock_used_up = clock.used_up();
        return status;
    }

    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    vantrel::ScriptSide side{in, out};
    vantrel::Console con{side, {.echo_lines = true}};
    vantrel::ProgramState state;
    bool clock_used_up = true;  // whether the run read the whole clock script
};

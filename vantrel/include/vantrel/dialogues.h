// The menu of vantrel and the dialogues of its five tests. Each reads its
// operands into the program-wide state words through the console, calls the
// core in the order of its test table and prints what the core does not.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "vantrel/console.h"
#include "vantrel/program_state.h"
#include "vantrel/timing.h"

namespace vantrel {

// Shows the menu and returns the choice typed.
std::int16_t menu1(Console& con);

// The menu loop: menu, one dialogue, and again, until choice 6.
void run_menu(ProgramState& ps, Console& con, SecondsClock& clock);

void test1(ProgramState& ps, Console& con);  // small functions
void test2(ProgramState& ps, Console& con);  // prelude
void inmain(ProgramState& ps, Console& con);  // operands of test 3
void test3(ProgramState& ps, Console& con);  // one traced main-loop step
void test4(ProgramState& ps, Console& con);  // prelude, main loop and coda
void test5(ProgramState& ps, Console& con, SecondsClock& clock);  // repeated blocks

// The timing mode of the repeated-blocks test: nn untraced steps on block m,
// then the seconds taken and the milliseconds per block.
void time_blocks(ProgramState& ps, Console& con, SecondsClock& clock, std::int16_t nn);

// The whole program on a console: the menu loop from a fresh state. Returns
// the exit status: 0 after choice 6, 1 when the input ends, with a note on err.
int run_vantrel(Console& con, SecondsClock& clock, std::ostream& err);

}  // namespace vantrel

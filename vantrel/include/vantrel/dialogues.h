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
void menu_loop(ProgramState& ps, Console& con, SecondsClock& clock);

// Test 1: the small functions on two typed words X and Y.
void test_small_functions(ProgramState& ps, Console& con);
// Test 2: the prelude in test mode, on typed J1 and K1.
void test_prelude(ProgramState& ps, Console& con);
// The operands of test 3: the standard constants, or all nine typed.
void inmain(ProgramState& ps, Console& con);
// Test 3: one traced main-loop step on the operands of inmain.
void test_main(ProgramState& ps, Console& con);
// Test 4: prelude, main-loop steps block by block, and coda.
void test_prelude_main_coda(ProgramState& ps, Console& con);
// Test 5: prelude, one block repeated a typed number of times, shown or
// timed, and coda.
void test_repeated_blocks(ProgramState& ps, Console& con, SecondsClock& clock);

// The timing mode of the repeated-blocks test: nn untraced steps on block m,
// then the seconds taken and the milliseconds per block.
void time_blocks(ProgramState& ps, Console& con, SecondsClock& clock, std::int16_t nn);

// The whole program on a console: the menu loop on the program-wide state
// ps, which the caller makes once for the run (with its picture feed, if
// any), until choice 6 or the ProgramEnd that the console throws, whose note
// goes to err. Returns the exit status (platform::ExitStatus) that ended it.
int run_vantrel(ProgramState& ps, Console& con, SecondsClock& clock, std::ostream& err);

}  // namespace vantrel

// The menu and the dialogues of its five tests.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "quorrel/console.h"
#include "quorrel/program_state.h"

namespace quorrel {

// Shows the menu until the choice typed lies in 1 to 6 and returns it
// (also kept in state.answer).
std::int16_t menu(ProgramState& state, Console& console);

// Test 1: the small functions on two typed words X and Y.
void test_small_functions(ProgramState& state, Console& console);
// Test 2: the prelude, traced, with the key in X and Y.
void test_prelude(ProgramState& state, Console& console);
// Test 3: one traced main-loop step on nine typed operands.
void test_main(ProgramState& state, Console& console);
// Test 4: prelude, main-loop steps block by block, each timed, and coda.
void test_prelude_main_coda(ProgramState& state, Console& console);
// Test 5: prelude, one block repeated a typed number of times, and coda.
void test_repeated_blocks(ProgramState& state, Console& console);

// The menu loop: runs the chosen tests until choice 6.
void menu_loop(ProgramState& state, Console& console);

// The whole program on a console: text mode, one clearing of the screen
// and the menu loop, until choice 6 or the ProgramEnd that the console
// throws, whose note goes to err. Returns the exit status
// (platform::ExitStatus) that ended it.
int run_quorrel(ProgramState& state, Console& console, std::ostream& err);

}  // namespace quorrel

// Ending the program from deep inside a dialogue: thrown, and caught where
// the program started.
#pragma once

namespace quorrel {

enum class ExitStatus : int {
    quit = 0,          // choice 6
    end_of_input = 1,  // no reply line left to read
    overflow = 2,      // a numeric reply too large for its integer
};

struct ProgramEnd {
    ExitStatus status;
};

}  // namespace quorrel

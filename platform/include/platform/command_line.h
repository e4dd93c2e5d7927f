// A program's command line: no argument runs the dialogue; --help prints the
// program's usage and --version its name and version; anything else is
// refused.
#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

namespace platform {

// What a program answers its command line with.
struct ProgramText {
    std::string_view name;     // begins the version line and every note
    std::string_view usage;    // the whole text of --help
    std::string_view version;  // follows the name in the version line
};

// Answers --help or --version on `out`, or refuses any other argument with
// one line on `err`. Returns the exit status when the program is to end
// now: 0 once the answer is written, 3 (and the system's words on `err`)
// when it could not be, 2 for an argument refused; nothing when there is no
// argument and the dialogue is to run.
std::optional<int> answer_command_line(int argc, const char* const* argv, const ProgramText& program,
                                       std::ostream& out, std::ostream& err);

}  // namespace platform

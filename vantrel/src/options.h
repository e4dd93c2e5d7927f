// vantrel's command line: no argument runs the dialogue; --help prints a
// short usage and --version the name and version; anything else is refused.
#pragma once

#include <iosfwd>
#include <optional>

namespace vantrel {

// Answers --help or --version on `out`, or refuses any other argument with
// one line on `err`. Returns the exit status when the program is to end
// now; nothing when there is no argument and the dialogue is to run.
std::optional<int> answer_command_line(int argc, const char* const* argv, std::ostream& out,
                                       std::ostream& err);

}  // namespace vantrel

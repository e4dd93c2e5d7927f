// maa-vectors' answer to --help and --version.
#pragma once

#include <iosfwd>
#include <optional>

namespace vectors {

// Answers a lone --help or --version on `out` and returns the status to end
// with; nothing for every other command line.
std::optional<int> answer_help_or_version(int argc, const char* const* argv, std::ostream& out,
                                          std::ostream& err);

}  // namespace vectors

// The command line of maa-vectors after --help and --version: the command,
// generate or check, and its options.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vectors/generate.h"

namespace vectors {

struct GenerateCommand {
    GenerateOptions options;
};

struct CheckCommand {
    std::string path;  // "-" for standard input
};

// What is wrong with the command line, for one line on standard error.
struct UsageError {
    std::string what;
};

using Command = std::variant<GenerateCommand, CheckCommand, UsageError>;

// The limits of the options. The whole file is held until every vector is
// computed, about 75 MB for the largest count.
inline constexpr std::size_t max_count = 100000;
inline constexpr std::size_t max_blocks = 256;

// The arguments after the program's name:
//   generate [--count N] [--seed S] [--blocks MIN-MAX] [--trace]
//   check FILE
// An option's value follows as the next argument or after "=".
Command parse_command(const std::vector<std::string_view>& args);

}  // namespace vectors

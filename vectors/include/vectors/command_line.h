// The command line of maa-vectors after --help and --version: the command,
// generate, check or probe, and its options.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vectors/generate.h"

namespace vectors {

struct GenerateCommand {
    GenerateOptions options;
};

enum class ReportForm { text, json };

struct CheckCommand {
    std::string path;                    // "-" for standard input
    std::optional<std::string> against;  // the file of the tests asked
    ReportForm report = ReportForm::text;
    bool first_only = false;  // records: the first value that differs in each vector
};

// "maa-vectors COMMAND --help": the help asked for a command.
struct HelpCommand {};

struct ProbeCommand {
    std::size_t count = 1000;
    std::uint64_t seed = 1;
    std::size_t min_blocks = 1, max_blocks = 256;
    std::size_t chain = 0;             // computations in a row; 0 for separate tests
    unsigned time_limit_ms = 5000;     // for each answer
    std::vector<std::string> program;  // the command and its arguments
    ReportForm report = ReportForm::text;
};

// What is wrong with the command line, for one line on standard error.
struct UsageError {
    std::string what;
};

using Command = std::variant<GenerateCommand, CheckCommand, ProbeCommand, HelpCommand, UsageError>;

// The limits of the options.
inline constexpr std::size_t max_count = 100000;
inline constexpr std::size_t max_blocks = 256;
inline constexpr std::size_t max_chain = 1000000;
inline constexpr unsigned max_time_limit_s = 3600;

// The arguments after the program's name:
//   generate [--count N] [--seed S] [--blocks MIN-MAX] [--trace] [--format vec|json] [--prompt]
//            [--generator V]
//   check [--against VECTORS] [--report text|json] [--first] FILE
//   probe [--count N] [--seed S] [--blocks MIN-MAX] [--chain N] [--time-limit SECONDS] [--report text|json]
//         -- COMMAND [ARG...]
// --help after a command (before probe's "--") asks for the help.
// An option's value follows as the next argument or after "=".
Command parse_command(const std::vector<std::string_view>& args);

}  // namespace vectors

#include "vectors/command_line.h"

#include <cstdint>
#include <optional>

namespace vectors {

namespace {

// A decimal number from 0 to max, digits only.
std::optional<std::uint64_t> decimal(std::string_view text, std::uint64_t max)
{
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (n > (max - digit) / 10) return std::nullopt;
        n = n * 10 + digit;
    }
    return n;
}

// "MIN-MAX" or "N" (for N-N), within 1 to max_blocks.
bool read_blocks(std::string_view text, GenerateOptions& options)
{
    const auto dash = text.find('-');
    const auto min = decimal(text.substr(0, dash), max_blocks);
    const auto max = dash == std::string_view::npos ? min : decimal(text.substr(dash + 1), max_blocks);
    if (!min || !max || *min < 1 || *min > *max) return false;
    options.min_blocks = static_cast<std::size_t>(*min);
    options.max_blocks = static_cast<std::size_t>(*max);
    return true;
}

Command parse_generate(const std::vector<std::string_view>& args)
{
    GenerateCommand command;
    GenerateOptions& options = command.options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string_view name = args[i];
        if (name == "--trace") {
            options.detail = Detail::every_block;
            continue;
        }
        std::optional<std::string_view> value;
        if (const auto eq = name.find('='); eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name != "--count" && name != "--seed" && name != "--blocks" && name != "--generator")
            return UsageError{"generate: unexpected argument '" + std::string(args[i]) + "'"};
        if (!value) {
            if (i + 1 == args.size()) return UsageError{"generate: " + std::string(name) + " needs a value"};
            value = args[++i];
        }
        bool good = true;
        if (name == "--count") {
            const auto n = decimal(*value, max_count);
            good = n && *n >= 1;
            if (good) options.count = static_cast<std::size_t>(*n);
        } else if (name == "--seed") {
            const auto s = decimal(*value, UINT64_MAX);
            good = s.has_value();
            if (good) options.seed = *s;
        } else if (name == "--generator") {
            const auto g = decimal(*value, latest_generator);
            good = g && *g >= first_generator;
            if (good) options.generator = static_cast<int>(*g);
        } else {
            good = read_blocks(*value, options);
        }
        if (!good) {
            const std::string range = name == "--count"  ? "a count from 1 to " + std::to_string(max_count)
                                      : name == "--seed" ? "a decimal number from 0 to 18446744073709551615"
                                      : name == "--generator"
                                          ? "a version from " + std::to_string(first_generator) + " to " +
                                                std::to_string(latest_generator)
                                                         : "MIN-MAX with 1 <= MIN <= MAX <= " +
                                                               std::to_string(max_blocks);
            return UsageError{"generate: " + std::string(name) + " '" + std::string(*value) + "' is not " + range};
        }
    }
    return command;
}

}  // namespace

Command parse_command(const std::vector<std::string_view>& args)
{
    if (args.empty()) return UsageError{"no command; the commands are generate and check"};
    if (args[0] == "generate") return parse_generate(args);
    if (args.size() > 1 && (args[0] == "--help" || args[0] == "--version"))
        return UsageError{"unexpected argument '" + std::string(args[1]) + "'"};
    if (args[0] == "check") {
        if (args.size() != 2) return UsageError{"check takes one FILE"};
        return CheckCommand{std::string(args[1])};
    }
    return UsageError{"unknown command '" + std::string(args[0]) + "'; the commands are generate and check"};
}

}  // namespace vectors

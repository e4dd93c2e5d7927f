/*
 * Turns the argument list into one Command value: the settings of a subcommand, a request for
 * help, or a UsageError with its text. parse_command picks a parser by the first argument. That
 * parser builds tables of options whose callbacks write straight into its local command, and
 * read_options walks the arguments and calls them. The callbacks hold references to those locals,
 * so a table must not outlive the parser's call that made it. Errors travel as return values, and
 * the first one met ends the parse.
 */
#include "vectors/command_line.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace vectors {

namespace {

const std::string commands = "the commands are generate, check and probe";

// A decimal number from 0 to max, digits only.
std::optional<std::uint64_t> decimal(std::string_view text, std::uint64_t max)
{
    // 20 digits are as many as the largest 64-bit number has. Longer text is refused even when it
    // is only leading zeros before a small number.
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // With max 255, n = 25 and digit 6, (255 - 6) / 10 is 24, which is below 25, so 256 is
        // refused. Digit 5 gives 25, and 255 passes.
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // n * 10 + digit <= max, without wrapping when max is below the digit.
        if (digit > max || n > (max - digit) / 10) return std::nullopt;
        n = n * 10 + digit;
    }
    return n;
}

// "MIN-MAX" or "N" (for N-N), within 1 to max_blocks.
bool read_blocks(std::string_view text, std::size_t& min_blocks, std::size_t& max_blocks_out)
{
    // Without a dash, find gives npos and substr(0, npos) is the whole text, so "7" is read as 7
    // to 7. "-5" and "3-" leave an empty half, and "1-2-3" leaves "2-3" as the second; decimal
    // refuses all of these.
    const auto dash = text.find('-');
    const auto min = decimal(text.substr(0, dash), max_blocks);
    const auto max = dash == std::string_view::npos ? min : decimal(text.substr(dash + 1), max_blocks);
    if (!min || !max || *min < 1 || *min > *max) return false;
    // The outputs are written only after every check has passed, so a refused text leaves the
    // earlier values in place.
    min_blocks = static_cast<std::size_t>(*min);
    max_blocks_out = static_cast<std::size_t>(*max);
    return true;
}

// An option with a value: its name, what its value must be, and how it is
// taken (false when the value is not one).
struct ValueOption {
    std::string_view name;
    std::string range;
    std::function<bool(std::string_view)> take;
};

// A flag without a value.
struct FlagOption {
    std::string_view name;
    std::function<void()> set;
};

// The options of a command from args[1] on, up to the end or to "--" when
// the command takes one; the index after "--" in `rest`.
std::optional<UsageError> read_options(const std::vector<std::string_view>& args, std::string_view command,
                                       const std::vector<ValueOption>& values, const std::vector<FlagOption>& flags,
                                       std::size_t* rest)
{
    const std::string prefix = std::string(command) + ": ";
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string_view name = args[i];
        // A null `rest` means the command takes no "--", which then falls through to the
        // unexpected-argument error. A "--" that stands where an option's value is due never gets
        // here, as it was consumed as that value.
        if (rest && name == "--") {
            *rest = i + 1;
            return std::nullopt;
        }
        bool was_flag = false;
        // A flag must match the whole argument. "--trace=1" therefore matches no flag and goes on
        // to the value options.
        for (const FlagOption& f : flags)
            if (name == f.name) {
                f.set();
                was_flag = true;
            }
        if (was_flag) continue;
        std::optional<std::string_view> value;
        // Only the first '=' splits, so "--against=a=b" gives the value "a=b". "--count=" has an
        // empty value, which is still a value: `take` judges it and the next argument is not
        // consumed.
        if (const auto eq = name.find('='); eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const ValueOption* option = nullptr;
        for (const ValueOption& v : values)
            if (name == v.name) option = &v;
        // The message quotes args[i] because `name` may already have been cut at its '='.
        if (!option)
            return UsageError{prefix + "unexpected argument '" + std::string(args[i]) + "'" +
                              (rest ? "; the program to run follows --, as in: probe -- ./my-maa" : "")};
        if (!value) {
            if (i + 1 == args.size()) return UsageError{prefix + std::string(name) + " needs a value"};
            // Advancing i here keeps the loop from reading the value as an option of its own.
            value = args[++i];
        }
        if (!option->take(*value))
            return UsageError{prefix + std::string(name) + " '" + std::string(*value) + "' is not " + option->range};
    }
    // Reached only when no "--" was found. The index one past the end tells the caller that
    // nothing follows, just as a "--" in last place does.
    if (rest) *rest = args.size();
    return std::nullopt;
}

ValueOption count_option(std::string_view name, std::size_t max, std::size_t& out, std::uint64_t min = 1)
{
    const std::string what = name == "--chain" ? "a number of computations" : "a count";
    return {name, what + " from " + std::to_string(min) + " to " + std::to_string(max), [&out, max, min](auto v) {
                // decimal enforces only the upper bound, so the lower one is tested separately.
                // `out` is captured by reference and must outlive the option, while the limits are
                // copied.
                const auto n = decimal(v, max);
                if (!n || *n < min) return false;
                out = static_cast<std::size_t>(*n);
                return true;
            }};
}

ValueOption seed_option(std::uint64_t& out)
{
    return {"--seed", "a decimal number from 0 to 18446744073709551615", [&out](auto v) {
                // The full 64-bit range is allowed. For 18446744073709551616 the last digit finds
                // n = 1844674407370955161 above (UINT64_MAX - 6) / 10 = 1844674407370955160, so it
                // is refused rather than wrapped to 0.
                const auto s = decimal(v, UINT64_MAX);
                if (s) out = *s;
                return s.has_value();
            }};
}

ValueOption blocks_option(std::size_t& min, std::size_t& max)
{
    return {"--blocks", "MIN-MAX with 1 <= MIN <= MAX <= " + std::to_string(max_blocks),
            [&min, &max](auto v) { return read_blocks(v, min, max); }};
}

Command parse_generate(const std::vector<std::string_view>& args)
{
    GenerateCommand command;
    GenerateOptions& o = command.options;
    // An option given twice is taken twice, and the later value stands.
    const std::vector<ValueOption> values = {
        count_option("--count", max_count, o.count),
        seed_option(o.seed),
        blocks_option(o.min_blocks, o.max_blocks),
        {"--format", "vec or json",
         [&o](auto v) {
             if (v != "vec" && v != "json") return false;
             o.format = v == "json" ? Format::json : Format::vec;
             return true;
         }},
        {"--generator",
         "a version from " + std::to_string(first_generator) + " to " + std::to_string(latest_generator),
         [&o](auto v) {
             const auto g = decimal(v, latest_generator);
             if (!g || *g < first_generator) return false;
             o.generator = static_cast<int>(*g);
             return true;
         }},
    };
    const std::vector<FlagOption> flags = {{"--trace", [&o] { o.detail = Detail::every_block; }},
                                           {"--prompt", [&o] { o.prompt = true; }}};
    if (auto error = read_options(args, "generate", values, flags, nullptr)) return *error;
    return command;
}

ValueOption report_option(ReportForm& out)
{
    return {"--report", "text or json", [&out](auto v) {
                if (v != "text" && v != "json") return false;
                out = v == "json" ? ReportForm::json : ReportForm::text;
                return true;
            }};
}

Command parse_check(const std::vector<std::string_view>& args)
{
    CheckCommand command;
    const std::vector<ValueOption> values = {
        {"--against", "a file",
         [&command](auto v) {
             if (v.empty()) return false;
             command.against = std::string(v);
             return true;
         }},
        report_option(command.report),
    };
    const std::vector<FlagOption> flags = {{"--first", [&command] { command.first_only = true; }}};
    // The options, then FILE: the last argument, which may be "-".
    if (args.size() < 2) return UsageError{"check: no FILE to check"};
    // FILE is left out of what read_options sees, so that "-" is not refused as an unexpected
    // argument.
    const std::vector<std::string_view> options(args.begin(), args.end() - 1);
    if (auto error = read_options(options, "check", values, flags, nullptr)) return *error;
    command.path = std::string(args.back());
    return command;
}

Command parse_probe(const std::vector<std::string_view>& args)
{
    ProbeCommand command;
    // Starts from the default limit, so that leaving out --time-limit writes the default back, in
    // whole seconds.
    std::size_t seconds = command.time_limit_ms / 1000;
    const std::vector<ValueOption> values = {
        count_option("--count", max_count, command.count),
        seed_option(command.seed),
        blocks_option(command.min_blocks, command.max_blocks),
        count_option("--chain", max_chain, command.chain),
        report_option(command.report),
        {"--time-limit", "a number of seconds from 1 to " + std::to_string(max_time_limit_s),
         [&seconds](auto v) {
             const auto s = decimal(v, max_time_limit_s);
             if (!s || *s < 1) return false;
             seconds = static_cast<std::size_t>(*s);
             return true;
         }},
    };
    std::size_t rest = 0;
    if (auto error = read_options(args, "probe", values, {}, &rest)) return *error;
    if (rest >= args.size() || (rest > 0 && args[rest - 1] != "--"))
        return UsageError{"probe: no program to run; give it after --"};
    command.time_limit_ms = static_cast<unsigned>(seconds * 1000);
    // Everything after "--" is passed on unread, including words that look like this tool's own
    // options.
    for (std::size_t i = rest; i < args.size(); ++i) command.program.emplace_back(args[i]);
    return command;
}

}  // namespace

Command parse_command(const std::vector<std::string_view>& args)
{
    if (args.empty()) return UsageError{"no command; " + commands};
    const bool command = args[0] == "generate" || args[0] == "check" || args[0] == "probe";
    // This scan runs before the command's own parser, so --help wins over a mistake elsewhere in
    // the options. It stops at "--": in "probe -- ./my-maa --help" the word belongs to the
    // program.
    if (command)
        for (std::size_t i = 1; i < args.size() && args[i] != "--"; ++i)
            if (args[i] == "--help") return HelpCommand{};
    if (args[0] == "generate") return parse_generate(args);
    if (args[0] == "probe") return parse_probe(args);
    if (args.size() > 1 && (args[0] == "--help" || args[0] == "--version"))
        return UsageError{"unexpected argument '" + std::string(args[1]) + "'"};
    if (args[0] == "check") return parse_check(args);
    return UsageError{"unknown command '" + std::string(args[0]) + "'; " + commands};
}

}  // namespace vectors

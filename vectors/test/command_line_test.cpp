// The command line after --help and --version: what each form gives, and
// the line that refuses each wrong one.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "vectors/command_line.h"

namespace {

using namespace vectors;

// Columns after args hold what the parsed options must be, so a row that leaves an option out pins
// its default. The first row, a bare generate, gives them all: 1000 vectors, seed 1, blocks 1 to
// 256, detail of the last block only.
TEST(CommandLine, GenerateTakesEachOptionInEitherForm)
{
    struct Case {
        std::vector<std::string_view> args;
        std::size_t count;
        std::uint64_t seed;
        std::size_t min, max;
        Detail detail;
    };
    // A single number after --blocks sets both ends: 256 gives 256 to 256, where 3-9 gives 3 and
    // 9. An option given twice keeps its last value, so --count 1 --count 2 yields 2. The seed row
    // reaches UINT64_MAX, which a signed 64-bit parse could not hold.
    const Case cases[] = {
        {{"generate"}, 1000, 1, 1, 256, Detail::last_block},
        {{"generate", "--count", "10000", "--seed", "8731"}, 10000, 8731, 1, 256, Detail::last_block},
        {{"generate", "--count=7", "--seed=0", "--blocks=3-9"}, 7, 0, 3, 9, Detail::last_block},
        {{"generate", "--trace", "--blocks", "256"}, 1000, 1, 256, 256, Detail::every_block},
        {{"generate", "--seed", "18446744073709551615", "--blocks", "1-1"},
         1000,
         UINT64_MAX,
         1,
         1,
         Detail::last_block},
        {{"generate", "--count", "1", "--count", "2"}, 2, 1, 1, 256, Detail::last_block},
    };
    for (const Case& c : cases) {
        const Command command = parse_command(c.args);
        // Must be an ASSERT: std::get on the next line throws if the variant holds another
        // command, for instance a UsageError.
        ASSERT_TRUE(std::holds_alternative<GenerateCommand>(command)) << c.args.size();
        const GenerateOptions& o = std::get<GenerateCommand>(command).options;
        EXPECT_EQ(o.count, c.count);
        EXPECT_EQ(o.seed, c.seed);
        EXPECT_EQ(o.min_blocks, c.min);
        EXPECT_EQ(o.max_blocks, c.max);
        EXPECT_EQ(o.detail, c.detail);
    }
}

// The path comes back exactly as typed, "-" included. --trace is an option of generate and not of
// check, so in the place of the file it is a path like any other.
TEST(CommandLine, CheckTakesOneFile)
{
    for (const std::string_view path : {"vectors.vec", "-", "--trace"}) {
        const Command command = parse_command({"check", path});
        ASSERT_TRUE(std::holds_alternative<CheckCommand>(command)) << path;
        EXPECT_EQ(std::get<CheckCommand>(command).path, path);
    }
}

TEST(CommandLine, CheckTakesItsOptionsBeforeTheFileAndHelpAfterAnyCommand)
{
    // Both forms are mixed here, a value after a blank and a value after "=". --first takes no
    // value, so r.json after it is still the file.
    const Command command = parse_command({"check", "--against", "v.json", "--report=json", "--first", "r.json"});
    ASSERT_TRUE(std::holds_alternative<CheckCommand>(command));
    const CheckCommand& c = std::get<CheckCommand>(command);
    EXPECT_EQ(c.path, "r.json");
    EXPECT_EQ(c.against, "v.json");
    EXPECT_EQ(c.report, ReportForm::json);
    EXPECT_TRUE(c.first_only);
    // --help wins over whatever else the line has or lacks: with no file given, between an option
    // and the file, and before probe's "--". In the first row it stands where a path would, yet is
    // not read as one, unlike --trace in the test above. Only the first element spells out its
    // type, which is enough for the list's type to be deduced.
    for (const std::vector<std::string_view>& args : {std::vector<std::string_view>{"check", "--help"},
                                                      {"generate", "--count", "3", "--help"},
                                                      {"probe", "--help", "--", "x"},
                                                      {"check", "--against", "v", "--help", "f"}})
        EXPECT_TRUE(std::holds_alternative<HelpCommand>(parse_command(args))) << args.size();
    // After probe's "--", --help is the program's.
    const Command program = parse_command({"probe", "--", "my-maa", "--help"});
    ASSERT_TRUE(std::holds_alternative<ProbeCommand>(program));
    EXPECT_EQ(std::get<ProbeCommand>(program).program.back(), "--help");
}

// Each refusal is compared whole, so a change of wording in the parser must be made here too.
TEST(CommandLine, AWrongCommandLineIsRefusedWithWhatIsWrong)
{
    struct Case {
        std::vector<std::string_view> args;
        std::string what;
    };
    // With two arguments after check, 'a' is the unexpected one, since the last is the file. In
    // "check --against f" the refusal is that --against lacks its value, not that FILE is missing.
    // --trace takes no value, so --trace=yes is refused as a whole argument. The seed one past
    // UINT64_MAX must be refused rather than wrap to 0.
    const Case cases[] = {
        {{}, "no command; the commands are generate, check and probe"},
        {{"make"}, "unknown command 'make'; the commands are generate, check and probe"},
        {{"--help", "check"}, "unexpected argument 'check'"},
        {{"check"}, "check: no FILE to check"},
        {{"check", "a", "b"}, "check: unexpected argument 'a'"},
        {{"check", "--report", "xml", "f"}, "check: --report 'xml' is not text or json"},
        {{"check", "--against", "f"}, "check: --against needs a value"},
        {{"probe", "./my-maa"},
         "probe: unexpected argument './my-maa'; the program to run follows --, as in: probe -- ./my-maa"},
        {{"generate", "--trace=yes"}, "generate: unexpected argument '--trace=yes'"},
        {{"generate", "10"}, "generate: unexpected argument '10'"},
        {{"generate", "--count"}, "generate: --count needs a value"},
        {{"generate", "--count", "0"}, "generate: --count '0' is not a count from 1 to 100000"},
        {{"generate", "--count", "100001"}, "generate: --count '100001' is not a count from 1 to 100000"},
        {{"generate", "--count", "-5"}, "generate: --count '-5' is not a count from 1 to 100000"},
        {{"generate", "--seed", "18446744073709551616"},
         "generate: --seed '18446744073709551616' is not a decimal number from 0 to 18446744073709551615"},
        {{"generate", "--seed=0x10"},
         "generate: --seed '0x10' is not a decimal number from 0 to 18446744073709551615"},
        {{"generate", "--blocks", "0-4"}, "generate: --blocks '0-4' is not MIN-MAX with 1 <= MIN <= MAX <= 256"},
        {{"generate", "--blocks", "9-4"}, "generate: --blocks '9-4' is not MIN-MAX with 1 <= MIN <= MAX <= 256"},
        {{"generate", "--blocks", "1-257"}, "generate: --blocks '1-257' is not MIN-MAX with 1 <= MIN <= MAX <= 256"},
        {{"generate", "--blocks", "4-"}, "generate: --blocks '4-' is not MIN-MAX with 1 <= MIN <= MAX <= 256"},
    };
    for (const Case& c : cases) {
        const Command command = parse_command(c.args);
        ASSERT_TRUE(std::holds_alternative<UsageError>(command)) << c.what;
        EXPECT_EQ(std::get<UsageError>(command).what, c.what);
    }
}

// Every numeric option of every command at its edges: its least and its
// greatest value taken, one past each end refused, and so are numbers far
// past the greatest, whatever the greatest is (2 for --generator).
TEST(CommandLine, EveryNumericOptionTakesItsRangeAndRefusesEverythingPastIt)
{
    using Read = std::function<std::uint64_t(const Command&)>;
    // Both helpers return copies, so a reader may take a member of the result without keeping the
    // command alive. They throw if the command is of another kind, so a row's reader must match
    // its command.
    auto options = [](const Command& c) { return std::get<GenerateCommand>(c).options; };
    auto probe = [](const Command& c) { return std::get<ProbeCommand>(c); };
    struct Case {
        std::string_view command, option;
        std::uint64_t least, greatest;
        std::string range;  // as the refusal says it
        Read read;          // the value taken
    };
    // The limits are the parser's constants while the range texts spell out digits, so changing a
    // constant means changing its text here. A lone number sets both ends of --blocks; generate's
    // row reads the maximum and probe's the minimum, so each end is looked at once. --time-limit
    // is given in seconds and kept in milliseconds: 3600 is stored as 3600000 and divided back.
    const Case cases[] = {
        {"generate", "--count", 1, max_count, "a count from 1 to 100000",
         [&](const Command& c) { return options(c).count; }},
        {"generate", "--seed", 0, UINT64_MAX, "a decimal number from 0 to 18446744073709551615",
         [&](const Command& c) { return options(c).seed; }},
        {"generate", "--blocks", 1, max_blocks, "MIN-MAX with 1 <= MIN <= MAX <= 256",
         [&](const Command& c) { return options(c).max_blocks; }},
        {"generate", "--generator", first_generator, latest_generator, "a version from 1 to 2",
         [&](const Command& c) { return static_cast<std::uint64_t>(options(c).generator); }},
        {"probe", "--count", 1, max_count, "a count from 1 to 100000",
         [&](const Command& c) { return probe(c).count; }},
        {"probe", "--seed", 0, UINT64_MAX, "a decimal number from 0 to 18446744073709551615",
         [&](const Command& c) { return probe(c).seed; }},
        {"probe", "--blocks", 1, max_blocks, "MIN-MAX with 1 <= MIN <= MAX <= 256",
         [&](const Command& c) { return probe(c).min_blocks; }},
        {"probe", "--chain", 1, max_chain, "a number of computations from 1 to 1000000",
         [&](const Command& c) { return probe(c).chain; }},
        {"probe", "--time-limit", 1, max_time_limit_s, "a number of seconds from 1 to 3600",
         [&](const Command& c) { return probe(c).time_limit_ms / 1000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::string(c.option));
        // The views in args point into value, so they hold only as long as the caller's string
        // does. In the loop over taken that string is a temporary, gone once parse returns; only
        // numbers are read from the command afterwards.
        auto parse = [&c](const std::string& value) {
            std::vector<std::string_view> args = {c.command, c.option, value};
            // probe's program has to follow "--", so one is supplied and the option's value is all
            // that is being tried.
            if (c.command == "probe") args.insert(args.end(), {"--", "prog"});
            return parse_command(args);
        };
        for (const std::uint64_t taken : {c.least, c.greatest}) {
            const Command command = parse(std::to_string(taken));
            ASSERT_FALSE(std::holds_alternative<UsageError>(command)) << std::get<UsageError>(command).what;
            EXPECT_EQ(c.read(command), taken);
        }
        // Numbers above the greatest, however far: compared as digits.
        const std::string greatest = std::to_string(c.greatest);
        // Some of these do not fit in 64 bits, so length is compared first and then the digits as
        // text. For --seed, 99999999999 has 11 digits against 20 and is left out, being in range;
        // 18446744073709551616 has equal length and a greater last digit, so it is kept.
        std::vector<std::string> refused;
        for (const std::string far :
             {"99999999999", "18446744073709551616", "99999999999999999999", "184467440737095516150"})
            if (far.size() > greatest.size() || (far.size() == greatest.size() && far > greatest))
                refused.push_back(far);
        // With a least of 0 the subtraction would wrap to UINT64_MAX, which --seed accepts.
        if (c.least > 0) refused.push_back(std::to_string(c.least - 1));
        // For --seed, adding one would wrap to 0, a valid seed; its first refused number,
        // 18446744073709551616, is already in the list above.
        if (c.greatest < UINT64_MAX) {
            refused.push_back(std::to_string(c.greatest + 1));
            // Each one-digit number above the greatest, and the greatest with a digit after it.
            for (int digit = 0; digit <= 9; ++digit) {
                if (static_cast<std::uint64_t>(digit) > c.greatest) refused.push_back(std::to_string(digit));
                // A greatest of 2 gives 20 to 29, and 256 gives 2560 to 2569.
                refused.push_back(std::to_string(c.greatest) + std::to_string(digit));
            }
        }
        // These are fixed numbers, so 3 has to leave the list once latest_generator reaches it.
        // Repeats of values already added only parse the same text again.
        if (c.option == "--generator") refused.insert(refused.end(), {"3", "4", "9", "99"});
        for (const std::string& value : refused) {
            const Command command = parse(value);
            // The streamed text is evaluated only on failure, when the command is no UsageError
            // and c.read can show the number wrongly taken.
            ASSERT_TRUE(std::holds_alternative<UsageError>(command)) << value << " taken as " << c.read(command);
            EXPECT_EQ(std::get<UsageError>(command).what,
                      std::string(c.command) + ": " + std::string(c.option) + " '" + value + "' is not " + c.range);
        }
    }
}

}  // namespace

// The command line after --help and --version: what each form gives, and
// the line that refuses each wrong one.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "vectors/command_line.h"

namespace {

using namespace vectors;

TEST(CommandLine, GenerateTakesEachOptionInEitherForm)
{
    struct Case {
        std::vector<std::string_view> args;
        std::size_t count;
        std::uint64_t seed;
        std::size_t min, max;
        Detail detail;
    };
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
        ASSERT_TRUE(std::holds_alternative<GenerateCommand>(command)) << c.args.size();
        const GenerateOptions& o = std::get<GenerateCommand>(command).options;
        EXPECT_EQ(o.count, c.count);
        EXPECT_EQ(o.seed, c.seed);
        EXPECT_EQ(o.min_blocks, c.min);
        EXPECT_EQ(o.max_blocks, c.max);
        EXPECT_EQ(o.detail, c.detail);
    }
}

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
    const Command command = parse_command({"check", "--against", "v.json", "--report=json", "--first", "r.json"});
    ASSERT_TRUE(std::holds_alternative<CheckCommand>(command));
    const CheckCommand& c = std::get<CheckCommand>(command);
    EXPECT_EQ(c.path, "r.json");
    EXPECT_EQ(c.against, "v.json");
    EXPECT_EQ(c.report, ReportForm::json);
    EXPECT_TRUE(c.first_only);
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

TEST(CommandLine, AWrongCommandLineIsRefusedWithWhatIsWrong)
{
    struct Case {
        std::vector<std::string_view> args;
        std::string what;
    };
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

}  // namespace

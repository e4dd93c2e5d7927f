// The console's text rules: numbers and masks, the wrap rule of the screen
// line, and numeric and text replies as tables of typed lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "quorrel/console_text.h"

namespace {

using namespace quorrel;

TEST(NumberFormat, BlankOrSignThenDigitsThenBlank)
{
    EXPECT_EQ(format_number(5), " 5 ");
    EXPECT_EQ(format_number(256), " 256 ");
    EXPECT_EQ(format_number(0), " 0 ");
    EXPECT_EQ(format_number(-4), "-4 ");
    EXPECT_EQ(format_number(-2147483648LL), "-2147483648 ");
}

TEST(NumberFormat, Masks)
{
    const struct {
        double value;
        const char* mask;
        const char* text;
    } cases[] = {
        {0.0, "##.##", " 0.00"},         {0.0, "##.###", " 0.000"},
        {0.0549254932, "##.##", " 0.05"}, {0.0549254932, "##.###", " 0.055"},
        {0.1098509864, "##.##", " 0.11"}, {0.1098509864, "##.###", " 0.110"},
        {-0.0039, "##.##", "-0.00"},      {-0.0039, "##.###", "-0.004"},
        {12.345, "##.###", "12.345"},     {99.994, "##.##", "99.99"},
        {-9.5, "##.##", "-9.50"},         {-12.5, "##.##", "%-12.50"},
        {99.996, "##.##", "%100.00"},     {123.4567, "##.###", "%123.457"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_through_mask(c.value, c.mask), c.text) << c.value << ' ' << c.mask;
}

TEST(ScreenLine, WrapRuleAndColumn)
{
    const struct {
        std::size_t column, length;
        bool new_line;
        std::size_t after;  // column after printing, without the new line
    } cases[] = {
        {0, 0, false, 0},    {0, 80, false, 80}, {79, 1, false, 80}, {79, 2, true, 81 - 80},
        {80, 1, true, 1},    {50, 30, false, 80}, {50, 31, true, 1},  {0, 81, false, 1},
        {10, 100, false, 30}, {0, 160, false, 80},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(needs_new_line(c.column, c.length), c.new_line) << c.column << '+' << c.length;
        EXPECT_EQ(column_after(c.column, c.length), c.after) << c.column << '+' << c.length;
    }
}

constexpr std::optional<std::int32_t> overflow = std::nullopt;

TEST(NumericReply, SixteenBitTargets)
{
    const struct {
        const char* line;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"", 0},            {"   ", 0},          {"XYZ", 0},         {"-", 0},          {".", 0},
        {"1", 1},           {"-1", -1},          {"+7", 7},          {"  \t 6", 6},     {"3,4", 3},
        {"3XYZ", 3},        {"2.5", 2},          {"3.5", 4},         {"0.5", 0},        {"6.5", 6},
        {"-2.5", -2},       {"1.5", 2},          {"2.5000001", 3},   {".5", 0},         {".51", 1},
        {"5.", 5},          {"-0.4", 0},         {"1E2", 100},       {"1e+2", 100},     {"25E-1", 2},
        {"1D3", 1000},      {"3E", 3},           {"3E+", 3},         {"3 4", 3},        {"0x10", 0},
        {"&H10", 16},       {"&h1f", 31},        {"&HFFFF", -1},     {"&H7FFF", 32767}, {"&H8000", -32768},
        {"&H10000", 0},     {"&H12345", 0x2345}, {"&B101", 5},       {"&O17", 15},      {"&Q17", 15},
        {"&17", 15},        {"&8", 0},           {"&", 0},           {"&HXYZ", 0},      {"  &H10", 16},
        {"-&H10", 0},
        {"32767", 32767},   {"-32768", -32768},  {"32767.4", 32767}, {"-32768.5", -32768},
        {"70000", overflow}, {"32768", overflow}, {"-32769", overflow}, {"32767.5", overflow},
        {"1E5", overflow},  {"1E999", overflow}, {"-1E999", overflow}, {"1E-999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_numeric_reply(c.line, NumericTarget::int16), c.value) << '"' << c.line << '"';
}

TEST(NumericReply, ThirtyTwoBitTarget)
{
    const struct {
        const char* line;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"70000", 70000},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", overflow},
        {"-2147483649", overflow},
        {"&HFFFF", -1},  // the & forms are 16-bit for every target
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_numeric_reply(c.line, NumericTarget::int32), c.value) << '"' << c.line << '"';
}

TEST(TextReply, FieldUpToCommaOrBetweenQuotes)
{
    const struct {
        const char* line;
        const char* field;
    } cases[] = {
        {"", ""},
        {"1A", "1A"},
        {"  1A", "1A"},
        {"\t1A", "1A"},
        {"12,34", "12"},
        {"12 ", "12 "},
        {"1 2,3", "1 2"},
        {",12", ""},
        {"\"12,34\"", "12,34"},
        {"  \" 12\" tail", " 12"},
        {"\"ABC", "ABC"},
        {"\"\"", ""},
        {"AB\"C", "AB\"C"},
    };
    for (const auto& c : cases) EXPECT_EQ(text_reply_field(c.line), c.field) << '"' << c.line << '"';
}

}  // namespace

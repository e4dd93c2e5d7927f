// The console's text rules: numbers and masks, the wrap rule of the screen
// line, and numeric and text replies as tables of typed lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "quorrel/console_text.h"

namespace {

using namespace quorrel;

// Checks the text rules as pure functions, with no console or stream set up: each call gets its
// input as arguments and its return value is compared with a literal. Output comes first, with
// plain numbers, masked numbers and the column arithmetic of the screen line; typed replies
// follow, numeric ones for both target widths and then text fields. The tests share no changing
// state, so they can run in any order. Nearly all are tables, and a failing row prints its input.
TEST(NumberFormat, BlankOrSignThenDigitsThenBlank)
{
    EXPECT_EQ(format_number(5), " 5 ");
    EXPECT_EQ(format_number(256), " 256 ");
    EXPECT_EQ(format_number(0), " 0 ");
    EXPECT_EQ(format_number(-4), "-4 ");
    // The lowest 32-bit value. 2147483648 does not fit a 32-bit int, so LL fixes the type before
    // the minus is applied.
    EXPECT_EQ(format_number(-2147483648LL), "-2147483648 ");
}

// A mask gives the least width and the number of decimals. A minus sign takes one of the positions
// before the point, and a number that still does not fit is printed whole behind a percent sign.
TEST(NumberFormat, Masks)
{
    // Rounding comes before the width check: 99.996 becomes 100.00, three digits for two
    // positions, so it gets the percent sign, while 99.994 stays 99.99. The sign counts too: -9.5
    // fills both positions and -12.5 needs three. A negative value that rounds to zero keeps its
    // minus, as -0.0039 does in "-0.00".
    const struct {
        double value;
        const char* mask;
        const char* text;
    } cases[] = {
        {0.0, "##.##", " 0.00"},          {0.0, "##.###", " 0.000"},
        {0.0549254932, "##.##", " 0.05"}, {0.0549254932, "##.###", " 0.055"},
        {0.1098509864, "##.##", " 0.11"}, {0.1098509864, "##.###", " 0.110"},
        {-0.0039, "##.##", "-0.00"},      {-0.0039, "##.###", "-0.004"},
        {12.345, "##.###", "12.345"},     {99.994, "##.##", "99.99"},
        {-9.5, "##.##", "-9.50"},         {-12.5, "##.##", "%-12.50"},
        {99.996, "##.##", "%100.00"},     {123.4567, "##.###", "%123.457"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_through_mask(c.value, c.mask), c.text) << c.value << ' ' << c.mask;
}

// The two functions are checked apart: column_after does not assume that the new line asked for by
// needs_new_line was printed. A caller that prints one has to start again from column 0.
TEST(ScreenLine, WrapRuleAndColumn)
{
    // A full line counts as column 80, not 0, so 0+160 gives 80 and 10+100 gives 110 - 80 = 30.
    // Text may end exactly at 80 (50+30) but not pass it (50+31). Text longer than 80 could not
    // fit on a fresh line either, so it asks for no new line.
    const struct {
        std::size_t column, length;
        bool new_line;
        std::size_t after;  // column after printing, without the new line
    } cases[] = {
        {0, 0, false, 0},    {0, 80, false, 80}, {79, 1, false, 80}, {79, 2, true, 81 - 80}, {80, 1, true, 1},
        {50, 30, false, 80}, {50, 31, true, 1},  {0, 81, false, 1},  {10, 100, false, 30},   {0, 160, false, 80},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(needs_new_line(c.column, c.length), c.new_line) << c.column << '+' << c.length;
        EXPECT_EQ(column_after(c.column, c.length), c.after) << c.column << '+' << c.length;
    }
}

// An empty optional means overflow, which keeps it apart from 0, the result for a line without a
// readable number. A row that expects 0 thus also checks that no overflow was reported.
constexpr std::optional<std::int32_t> overflow = std::nullopt;

TEST(NumericReply, SixteenBitTargets)
{
    // Reading skips leading blanks and tabs and stops at the first character that cannot continue
    // the number, so "3XYZ" is 3 and "XYZ" is 0. Exact halves go to the even neighbour: 2.5 gives
    // 2, 3.5 gives 4. The range is checked after rounding, so 32767.4 passes and 32767.5, rounded
    // to 32768, overflows. The & forms never overflow: they keep the lower 16 bits as a signed
    // number, so &H12345 gives 0x2345 and &HFFFF gives -1.
    const struct {
        const char* line;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {"XYZ", 0},
        {"-", 0},
        {".", 0},
        {"1", 1},
        {"-1", -1},
        {"+7", 7},
        {"  \t 6", 6},
        {"3,4", 3},
        {"3XYZ", 3},
        {"2.5", 2},
        {"3.5", 4},
        {"0.5", 0},
        {"6.5", 6},
        {"-2.5", -2},
        {"1.5", 2},
        {"2.5000001", 3},
        {".5", 0},
        {".51", 1},
        {"5.", 5},
        {"-0.4", 0},
        {"1E2", 100},
        {"1e+2", 100},
        {"25E-1", 2},
        {"1D3", 1000},
        {"3E", 3},
        {"3E+", 3},
        {"3 4", 3},
        {"0x10", 0},
        {"&H10", 16},
        {"&h1f", 31},
        {"&HFFFF", -1},
        {"&H7FFF", 32767},
        {"&H8000", -32768},
        {"&H10000", 0},
        {"&H12345", 0x2345},
        {"&B101", 5},
        {"&O17", 15},
        {"&Q17", 15},
        {"&17", 15},
        {"&8", 0},
        {"&", 0},
        {"&HXYZ", 0},
        {"  &H10", 16},
        {"-&H10", 0},
        {"32767", 32767},
        {"-32768", -32768},
        {"32767.4", 32767},
        {"-32768.5", -32768},
        {"70000", overflow},
        {"32768", overflow},
        {"-32769", overflow},
        {"32767.5", overflow},
        {"1E5", overflow},
        {"1E999", overflow},
        {"-1E999", overflow},
        {"1E-999", 0},
        {".6E1", 6},
        {"60E-1", 6},
        {"2.5D0", 2},
        {"35d-1", 4},
        {"0E5", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_numeric_reply(c.line, NumericTarget::int16), c.value) << '"' << c.line << '"';
}

// The typed digits are rounded once, exactly: a reply just below or above a
// half, by less than a double can tell, goes to its own side.
TEST(NumericReply, RoundedOnceFromTheDigits)
{
    // Going through a double would fail here: 5.4999999999999999999 would become 5.5 and then 6
    // instead of 5. A nonzero digit anywhere after the half breaks the tie, so 2.5 gives 2 but
    // 2.5000000000000000001 gives 3.
    const struct {
        const char* line;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"5.4999999999999999999", 5},
        {"32767.4999999999999", 32767},
        {"2.5000000000000000001", 3},
        {"0.50000000000000000001", 1},
        {"0.49999999999999999999", 0},
        {"-2.5000000000000000001", -3},
        {"-0.50000000000000000001", -1},
        {"-32768.4999999999999999", -32768},
        {"-32768.5000000000000001", overflow},
        {"32767.5000000000000000", overflow},
        {"32766.5", 32766},
        {"32765.5", 32766},
        {"4.5", 4},
        {"5.5", 6},
        {"-0.5", 0},
        {"-1.5", -2},
        // The exponent moves the point exactly, whichever side the digits lie.
        {"65E-1", 6},
        {"75E-1", 8},
        {"250000000000000000000000E-23", 2},
        {"250000000000000000000001E-23", 3},
        {"0.0000000000000000000000035E24", 4},
        {"0.000000000000000000000002500000000000000000000001E24", 3},
        {"3.2767E4", 32767},
        {"3.27675E4", overflow},
        {"3.27665E4", 32766},
        {"-3.27685E4", -32768},
        {"00000000000000000000000012", 12},
        {"5E-1", 0},
        {"15E-1", 2},
        {"1E4", 10000},
        // Exponents far beyond any range, of either sign.
        {"1E999999999", overflow},
        {"-1E999999999", overflow},
        {"1E-999999999", 0},
        {"1E99999999999999999999999999", overflow},
        {"1E-99999999999999999999999999", 0},
        {"0E99999999999999999999999999", 0},
        {"0.000E999999999", 0},
        {"5E-99999999999999999999999999", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_numeric_reply(c.line, NumericTarget::int16), c.value) << '"' << c.line << '"';
        // Every 16-bit value fits the wider target too.
        if (c.value) {
            // Overflow rows are left out because some of them fit 32 bits: 32767.5 is then simply
            // 32768.
            EXPECT_EQ(parse_numeric_reply(c.line, NumericTarget::int32), c.value) << '"' << c.line << '"';
        }
    }
}

// Long digit strings: the digit that decides may lie far from the point.
TEST(NumericReply, LongDigitStrings)
{
    const std::string zeros(100000, '0');
    // Digits and exponent must be weighed together, since either alone looks out of range. "15",
    // the zeros and E-100001 make 1.5, which gives 2; "25", the zeros, a 1 and E-100002 lie just
    // above 2.5, which gives 3.
    const struct {
        std::string line;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"2." + zeros + "1", 2},
        {"2.5" + zeros, 2},
        {"2.5" + zeros + "1", 3},
        {"3.5" + zeros, 4},
        {"1" + zeros + "E-100000", 1},
        {"15" + zeros + "E-100001", 2},
        {"25" + zeros + "E-100001", 2},
        {"25" + zeros + "1E-100002", 3},
        {"0." + zeros + "65E100001", 6},
        {"0." + zeros + "7E100000", 1},
        {"1" + zeros, overflow},
        {zeros + "32767", 32767},
        {"-" + zeros + "32769", overflow},
        {std::string(100000, '9') + "E-99995", overflow},  // 99999.99...
        {std::string(100000, '9') + "E-99996", 10000},     // 9999.99...
    };
    // Only the start and the length of a line go into the failure message, as the lines have
    // 100,000 characters or more.
    for (const auto& c : cases)
        EXPECT_EQ(parse_numeric_reply(c.line, NumericTarget::int16), c.value)
            << c.line.substr(0, 12) << "... of " << c.line.size();
}

TEST(NumericReply, ThirtyTwoBitTarget)
{
    // The same rules at the wider limits: 21474836475E-1 is 2147483647.5, whose even neighbour
    // 2147483648 is out of range, while -2147483648.5 rounds back to the lowest value. 4294967296
    // is 2 to the 32nd, which would pass as 0 if the value were cut to 32 bits before the check.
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
        {"1E5", 100000},
        {"1E9", 1000000000},
        {"1E10", overflow},
        {"9999999999.5", overflow},
        {"2147483647.4999999999999", 2147483647},
        {"2147483647.5", overflow},
        {"21474836475E-1", overflow},
        {"21474836465E-1", 2147483646},
        {"2147483646.5", 2147483646},
        {"-2147483648.5", INT32_MIN},
        {"-2147483648.5000000000001", overflow},
        {"0.50000000000000000001", 1},
        {"1E999999999", overflow},
        {"4294967296", overflow},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_numeric_reply(c.line, NumericTarget::int32), c.value) << '"' << c.line << '"';
}

TEST(TextReply, FieldUpToCommaOrBetweenQuotes)
{
    // Blanks before the field are dropped but those after it stay, so "12 " keeps its blank. A
    // quote counts only as the first character of the field; then commas and blanks belong to the
    // text, what follows the closing quote is ignored, and a missing closing quote takes the rest
    // of the line.
    const struct {
        const char* line;
        const char* field;
    } cases[] = {
        {"", ""},         {"1A", "1A"},     {"  1A", "1A"},     {"\t1A", "1A"},         {"12,34", "12"},
        {"12 ", "12 "},   {"1 2,3", "1 2"}, {",12", ""},        {"\"12,34\"", "12,34"}, {"  \" 12\" tail", " 12"},
        {"\"ABC", "ABC"}, {"\"\"", ""},     {"AB\"C", "AB\"C"},
    };
    for (const auto& c : cases) EXPECT_EQ(text_reply_field(c.line), c.field) << '"' << c.line << '"';
}

}  // namespace

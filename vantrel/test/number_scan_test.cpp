// Taking numbers from typed text: a table of texts with what each format
// takes from them.
#include <gtest/gtest.h>

#include <string>

#include "vantrel/number_scan.h"

namespace {

using vantrel::NumberFormat;
using vantrel::ScanOutcome;

struct Case {
    const char* text;
    NumberFormat format;
    ScanOutcome outcome;
    std::int64_t value;  // when a number is taken
    std::size_t end;     // just past the number
};

constexpr NumberFormat W = NumberFormat::hex_word;
constexpr NumberFormat H = NumberFormat::hex16;
constexpr NumberFormat D = NumberFormat::dec16;
constexpr ScanOutcome N = ScanOutcome::number;
constexpr ScanOutcome L = ScanOutcome::need_line;
constexpr ScanOutcome B = ScanOutcome::bad;

const Case cases[] = {
    // hexadecimal words
    {"12345678", W, N, 0x12345678, 8},
    {"9abcdef0", W, N, 0x9ABCDEF0, 8},
    {"9AbCdEf0", W, N, 0x9ABCDEF0, 8},
    {"0", W, N, 0, 1},
    {"  \t 1A", W, N, 0x1A, 6},
    {"12345678 9ABCDEF0", W, N, 0x12345678, 8},
    {"1Z", W, N, 1, 1},
    {"FFG", W, N, 0xFF, 2},
    {"123456789", W, N, 0x23456789, 9},  // more than 8 digits: lower 32 bits
    {"00000000000000000FF", W, N, 0xFF, 19},
    {"FFFFFFFFFFFFFFFFFFFF", W, N, 0xFFFFFFFF, 20},
    {"0x1F", W, N, 0x1F, 4},
    {"0X1f,", W, N, 0x1F, 4},
    {"0x", W, N, 0, 1},  // no digit after the prefix: just 0
    {"0xg", W, N, 0, 1},
    {"x1", W, B, 0, 0},
    {"-1", W, B, 0, 0},  // no sign for hexadecimal
    {"+1", W, B, 0, 0},
    {"G", W, B, 0, 0},
    {"  ,5", W, B, 0, 2},
    {"", W, L, 0, 0},
    {"   ", W, L, 0, 3},
    {" \r", W, L, 0, 2},
    // 16-bit hexadecimal
    {"2A", H, N, 0x2A, 2},
    {"FFFF", H, N, 0xFFFF, 4},
    {"12345", H, N, 0x2345, 5},  // lower 16 bits
    {"0x10", H, N, 0x10, 4},
    {"ZZ", H, B, 0, 0},
    {"", H, L, 0, 0},
    // signed 16-bit decimal
    {"1", D, N, 1, 1},
    {" 6", D, N, 6, 2},
    {"0", D, N, 0, 1},
    {"-1", D, N, -1, 2},
    {"+7", D, N, 7, 2},
    {"32767", D, N, 32767, 5},
    {"-32768", D, N, -32768, 6},
    {"007", D, N, 7, 3},
    {"3,4", D, N, 3, 1},
    {"3XYZ", D, N, 3, 1},
    {"1 12345678 9ABCDEF0", D, N, 1, 1},
    {"12A", D, N, 12, 2},
    {"32768", D, B, 0, 0},
    {"-32769", D, B, 0, 0},
    {"99999999999999999999", D, B, 0, 0},
    {"- 1", D, B, 0, 0},
    {"-", D, B, 0, 0},
    {"A", D, B, 0, 0},
    {"  x", D, B, 0, 2},
    {"", D, L, 0, 0},
    {"\t ", D, L, 0, 2},
};

TEST(ScanNumber, TableOfTexts)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\", format " + std::to_string(static_cast<int>(c.format)));
        const vantrel::ScanResult r = vantrel::scan_number(c.text, c.format);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.outcome == ScanOutcome::number) {
            EXPECT_EQ(r.value, c.value);
            EXPECT_EQ(r.end, c.end);
        }
    }
}

TEST(ScanNumber, ExpectationNotesAreOneLine)
{
    for (NumberFormat f : {W, H, D}) {
        const std::string_view note = vantrel::expectation(f);
        ASSERT_FALSE(note.empty());
        EXPECT_EQ(note.back(), '\n');
        EXPECT_EQ(note.find('\n'), note.size() - 1);
    }
    EXPECT_EQ(vantrel::expectation(W), "Expected a hexadecimal number (lower 32 bits kept), try again\n");
    EXPECT_EQ(vantrel::expectation(D), "Expected a decimal number from -32768 to 32767, try again\n");
}

// A longer hexadecimal number is taken, not refused: the note says which
// bits are kept, and they are the bits the scan keeps.
TEST(ScanNumber, HexNotesNameTheBitsTheScanKeeps)
{
    const struct {
        NumberFormat format;
        int bits;
    } formats[] = {{W, 32}, {H, 16}};
    for (const auto& c : formats) {
        const std::string_view note = vantrel::expectation(c.format);
        EXPECT_NE(note.find("lower " + std::to_string(c.bits) + " bits kept"), std::string_view::npos) << note;
        // A one right past the kept bits, then every kept bit set: the one
        // goes and the kept bits stay.
        std::string text(1, '1');
        text.append(static_cast<std::size_t>(c.bits / 4), 'F');
        const vantrel::ScanResult r = vantrel::scan_number(text, c.format);
        EXPECT_EQ(r.outcome, ScanOutcome::number) << text;
        EXPECT_EQ(r.value, (std::int64_t{1} << c.bits) - 1) << text;
        EXPECT_EQ(r.end, text.size()) << text;
    }
}

}  // namespace

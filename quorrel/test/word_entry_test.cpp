// Typing words into the cell store and showing them: the reply table, the
// digit rule of hexval, and the groups of cells of every value.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "quorrel/cells.h"
#include "quorrel/test/scripted.h"
#include "quorrel/word_entry.h"
#include "testsupport/vec_file.h"

namespace {

using namespace quorrel;
using quorrel_test::Scripted;

// Drops the first and last characters without looking at them, so the field must have both; on an
// empty one substr throws std::out_of_range.
std::string unbracket(const std::string& field) { return field.substr(1, field.size() - 2); }

// Each record has a session of its own: its reply goes through inword into the cells, and outword
// then shows those same cells.
TEST(Inword, RepliesGiveTheCellsAndGroupsOfTheTable)
{
    for (const auto& rec : testsupport::read_vec_file(QUORREL_TEST_DATA "/data/inword.vec")) {
        SCOPED_TRACE("record at line " + std::to_string(rec.line));
        Scripted session(unbracket(rec.text("Reply")) + "\n");
        Cells& cell = session.state.cell;
        inword(cell, session.console, "X", base::x);
        std::istringstream expected_cells(rec.text("Cells"));
        // The Cells field lists the highest cell first, so k runs down from base::x + 3 to
        // base::x.
        for (int k = 3; k >= 0; --k) {
            int expected = 0;
            expected_cells >> expected;
            EXPECT_EQ(cell[static_cast<std::size_t>(base::x + k)], expected) << "cell " << k;
        }
        outword(cell, session.console, "X=", base::x);
        // The stream holds the output of both calls: the prompt and reply, then the line of
        // outword.
        EXPECT_EQ(session.out.str(),
                  "X? " + unbracket(rec.text("Reply")) + "\n" + unbracket(rec.text("Line")) + "\n");
    }
}

// A digit is its byte code less 48, and less 7 more for a letter, with each place worth 16: 'f' is
// 102 - 48 - 7 = 47, so "ff" is 47 * 16 + 47 = 799. A blank is 32 - 48 = -16, so "2 " is 32 - 16 =
// 16.
TEST(Hexval, EveryCharacterCountsByTheDigitRuleKeptTo16Bits)
{
    const struct {
        std::string text;
        int value;
    } cases[] = {
        {"", 0},      {"00", 0},         {"09", 9},          {"0A", 10},      {"FF", 255},      {"1a", 58},
        {"ff", 799},  {"  ", -272},      {"2 ", 16},         {"7FFF", 32767}, {"8000", -32768}, {"FFFF", -1},
        {"10000", 0}, {"12345", 0x2345}, {"\xff\xff", 3400},  // byte codes are unsigned: 255 - 48 - 7 = 200
    };
    for (const auto& c : cases) EXPECT_EQ(hexval(c.text), c.value) << '"' << c.text << '"';
}

// A single digit is padded to two, and a negative value has a 0 in front, which tells -1 (0FFFF)
// from 65535 (FFFF). Negative values down to -32768 show 16 bits, lower ones all 32.
TEST(CellGroup, ShowsEveryCellValueWithTheZeroRule)
{
    const struct {
        std::int32_t value;
        const char* group;
    } cases[] = {
        {0, "00 "},
        {9, "09 "},
        {15, "0F "},
        {16, "10 "},
        {255, "FF "},
        {799, "31F "},
        {-254, "0FF02 "},
        {-1, "0FFFF "},
        {-32768, "08000 "},
        {65535, "FFFF "},
        {65536, "10000 "},
        {2147483647, "7FFFFFFF "},
        {-32769, "0FFFF7FFF "},
        {INT32_MIN, "080000000 "},
    };
    for (const auto& c : cases) EXPECT_EQ(cell_group(c.value), c.group) << c.value;
}

// The eight bytes all differ, so a swapped word or byte would show.
TEST(Outword, ShowsAPairFirstWordFirstOnOneLine)
{
    Scripted session("");
    Cells& cell = session.state.cell;
    set_word(cell, base::k1, 0x0103070F);
    set_word(cell, base::res, 0x1F3F7FFF);
    outword(cell, session.console, "BYT=", pair::k1_res, 8);
    EXPECT_EQ(session.out.str(), "BYT=01 03 07 0F 1F 3F 7F FF \n");
}

}  // namespace

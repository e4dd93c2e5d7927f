// The byte-cell procedures: test 1's table, each procedure against a
// formulation on whole words for many random operands, the fixed words they
// leave, and defined outcomes for cells outside 0 to 255.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "maa_test/reference.h"
#include "quorrel/cells.h"
#include "quorrel/dialogues.h"
#include "quorrel/procedures.h"
#include "quorrel/test/scripted.h"
#include "testsupport/text.h"
#include "testsupport/vec_file.h"

namespace {

using namespace quorrel;
using maa_ref::product;
using maa_ref::u32;
using maa_ref::u64;
using quorrel_test::Scripted;

std::uint32_t draw(std::mt19937& gen) { return static_cast<std::uint32_t>(gen()); }

// Each line of a dialogue's output by its label ("SUM" for "SUM=...").
std::map<std::string, std::string> lines_by_label(const std::string& output)
{
    std::map<std::string, std::string> by_label;
    for (const auto& line : testsupport::lines_of(output)) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) by_label[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return by_label;
}

TEST(SmallFunctions, LinesShowTheGroupsOfTheTable)
{
    const char* labels[] = {"SUM", "CARRY", "MUL32 UPPER", "MUL32 LOWER", "MUL1", "MUL2", "MUL2A",
                            "BYT", "PAT",   "OR",          "AND",         "XOR",  "CYC"};
    for (const auto& rec : testsupport::read_vec_file(QUORREL_TEST_DATA "/data/small_functions.vec")) {
        SCOPED_TRACE("record at line " + std::to_string(rec.line));
        Scripted session(rec.text("X") + "\n" + rec.text("Y") + "\n");
        test_small_functions(session.state, session.console);
        auto shown = lines_by_label(session.out.str());
        EXPECT_EQ(shown.size(), 13u);
        for (const char* label : labels)
            if (rec.has(label)) {
                EXPECT_EQ(shown[label], rec.text(label) + " ") << label;
            }
    }
}

// Operands with many 00 and FF bytes, so that byt and the carries are busy.
u32 random_word(std::mt19937& gen)
{
    u32 w = 0;
    for (int i = 0; i < 4; ++i) {
        const u32 kind = draw(gen) % 4;
        const u32 byte = kind == 0 ? 0x00 : kind == 1 ? 0xFF : draw(gen) & 0xFF;
        w = (w << 8) | byte;
    }
    return w;
}

u32 carry_word(const Cells& cell) { return word_value(cell, base::carry); }

TEST(Procedures, AgreeWithWholeWordFormulations)
{
    std::mt19937 gen(8731);
    for (int n = 0; n < 20000; ++n) {
        const u32 a = n % 2 ? random_word(gen) : static_cast<u32>(draw(gen));
        const u32 b = n % 3 ? random_word(gen) : static_cast<u32>(draw(gen));
        SCOPED_TRACE(testing::Message() << std::hex << "a=" << a << " b=" << b);
        Cells cell{};
        set_word(cell, base::x, a);
        set_word(cell, base::y, b);
        const u64 p = product(a, b);

        add32(cell, base::res, base::x, base::y);
        ASSERT_EQ(word_value(cell, base::res), static_cast<u32>(u64{a} + b));
        ASSERT_EQ(carry_word(cell), (u64{a} + b) >> 32);

        mul32(cell, base::x, base::y);
        ASSERT_EQ(word_value(cell, base::u), p >> 32);
        ASSERT_EQ(word_value(cell, base::l), static_cast<u32>(p));

        mul1(cell, base::res, base::x, base::y);
        ASSERT_EQ(word_value(cell, base::res), maa_ref::mul1(a, b));
        ASSERT_EQ(word_value(cell, base::u), p >> 32);
        ASSERT_EQ(word_value(cell, base::l), static_cast<u32>(p));
        ASSERT_EQ(carry_word(cell), 0u);

        // mul2 and mul2a leave in u twice the carry of adding the product's
        // lower word to the doubled (and for mul2 corrected) upper word.
        const u32 upper = static_cast<u32>(p >> 32), lower = static_cast<u32>(p);
        const u32 doubled = static_cast<u32>(2 * u64{upper});
        const u32 corrected = doubled + 2 * (upper >> 31);
        mul2(cell, base::res, base::x, base::y);
        ASSERT_EQ(word_value(cell, base::res), maa_ref::mul2(a, b));
        ASSERT_EQ(word_value(cell, base::u), 2 * ((u64{corrected} + lower) >> 32));
        ASSERT_EQ(word_value(cell, base::l), lower);
        ASSERT_EQ(carry_word(cell), 0u);

        mul2a(cell, base::res, base::x, base::y);
        ASSERT_EQ(word_value(cell, base::res), maa_ref::mul2a(a, b));
        ASSERT_EQ(word_value(cell, base::u), 2 * ((u64{doubled} + lower) >> 32));
        ASSERT_EQ(word_value(cell, base::l), lower);
        ASSERT_EQ(carry_word(cell), 0u);

        const maa_ref::Conditioned want = maa_ref::byt(a, b);
        byt(cell, pair::k1_res, pair::x_y);
        ASSERT_EQ(word_value(cell, base::k1), want.first);
        ASSERT_EQ(word_value(cell, base::res), want.second);
        ASSERT_EQ(word_value(cell, base::pat), want.pattern);
        byt(cell, pair::x_y, pair::x_y);  // in place
        ASSERT_EQ(word_value(cell, base::x), want.first);
        ASSERT_EQ(word_value(cell, base::y), want.second);
        set_word(cell, base::x, a);
        set_word(cell, base::y, b);

        logic(cell, base::res, base::x, base::y, logic_or);
        ASSERT_EQ(word_value(cell, base::res), a | b);
        logic(cell, base::res, base::x, base::y, logic_and);
        ASSERT_EQ(word_value(cell, base::res), a & b);
        logic(cell, base::res, base::x, base::y, logic_xor);
        ASSERT_EQ(word_value(cell, base::res), a ^ b);
        for (int code : {0, 4, -1}) {
            logic(cell, base::res, base::x, base::y, code);
            ASSERT_EQ(word_value(cell, base::res), a ^ b) << "code " << code;
        }

        cyc(cell, base::x);
        ASSERT_EQ(word_value(cell, base::x), (a << 1) | (a >> 31));
        ASSERT_EQ(carry_word(cell), 0u);
    }
}

TEST(Procedures, ResultMayBeAnOperand)
{
    Cells cell{};
    set_word(cell, base::x, 0x80000001);
    set_word(cell, base::f, 0x12345678);
    mul1(cell, base::x, base::x, base::f);
    EXPECT_EQ(word_value(cell, base::x), maa_ref::mul1(0x80000001, 0x12345678));
    set_word(cell, base::y, 0xFFFFFFFF);
    add32(cell, base::y, base::y, base::y);
    EXPECT_EQ(word_value(cell, base::y), 0xFFFFFFFEu);
    EXPECT_EQ(carry_word(cell), 1u);
}

TEST(Procedures, Mul2LeavesTwoInUpperNotTheUpperWord)
{
    Cells cell{};
    set_word(cell, base::x, 0x80000000);
    set_word(cell, base::y, 0x80000001);
    mul2(cell, base::res, base::x, base::y);
    EXPECT_EQ(word_value(cell, base::res), 0x00000002u);
    EXPECT_EQ(word_value(cell, base::u), 2u);
}

// Cells outside 0 to 255 come only from replies with other characters than
// hexadecimal digits. Outcomes chosen for them:
TEST(MalformedCells, Add32TakesColumnSumsAs16BitsCarryingTowardZero)
{
    Cells cell{};
    cell[base::x] = 799;  // "ff"
    cell[base::y] = -16;  // "0 "
    cell[base::y + 1] = 40000;
    add32(cell, base::res, base::x, base::y);
    // 799 - 16 = 783: cell 15, carry 3. 40000 + 3 is -25533 in 16 bits:
    // cell 0x43, carry -99. Then -99: cell 0x9D, carry 0.
    EXPECT_EQ(format_cells(cell, base::res, 4), "00 9D 43 0F ");
    EXPECT_EQ(format_cells(cell, base::carry, 4), "00 00 00 00 ");

    cell = Cells{};
    cell[base::x + 3] = -300;  // the top column's carry is the carry word
    add32(cell, base::res, base::x, base::y);
    EXPECT_EQ(format_cells(cell, base::res, 4), "D4 00 00 00 ");
    EXPECT_EQ(cell[base::carry], -1);
}

TEST(MalformedCells, Mul32BringsEveryCellInto0To255)
{
    Cells cell{};
    cell[base::x] = -16;
    cell[base::y] = 1;
    mul32(cell, base::x, base::y);  // -16 is FFFFFFFF FFFFFFF0 in 64 bits
    EXPECT_EQ(word_value(cell, base::u), 0xFFFFFFFFu);
    EXPECT_EQ(word_value(cell, base::l), 0xFFFFFFF0u);

    // Replies that hexval turns into cells give the product of the values
    // that the cells stand for, modulo 2^64.
    std::mt19937 gen(3);
    std::uniform_int_distribution<int> typed(-816, 3400);  // any pair of characters
    for (int n = 0; n < 2000; ++n) {
        u64 a = 0, b = 0, place = 1;
        for (int k = 0; k < 4; ++k, place <<= 8) {
            cell[static_cast<std::size_t>(base::x + k)] = typed(gen);
            cell[static_cast<std::size_t>(base::y + k)] = typed(gen);
            a += place * static_cast<u64>(static_cast<std::int64_t>(cell[static_cast<std::size_t>(base::x + k)]));
            b += place * static_cast<u64>(static_cast<std::int64_t>(cell[static_cast<std::size_t>(base::y + k)]));
        }
        mul32(cell, base::x, base::y);
        const u64 want = a * b;
        ASSERT_EQ(word_value(cell, base::u), want >> 32);
        ASSERT_EQ(word_value(cell, base::l), static_cast<u32>(want));
    }
}

TEST(MalformedCells, Mul32ColumnSumsWrapModulo2To32)
{
    Cells cell{};
    cell[base::pat] = 46341;  // 46341^2 = 0x80001219 does not fit 31 bits
    mul32(cell, base::pat, base::pat);
    EXPECT_EQ(word_value(cell, base::l), 0x80001219u);
    EXPECT_EQ(word_value(cell, base::u), 0xFFFFFFFFu);  // the column read as negative
    mul1(cell, base::q, base::pat, base::pat);
    EXPECT_EQ(word_value(cell, base::q), 0x80001219u);
}

TEST(MalformedCells, LogicTakesCellsAs16Bits)
{
    Cells cell{};
    cell[base::x] = 70000;  // 0x11170: 0x1170 in 16 bits
    cell[base::y] = -16;
    logic(cell, base::res, base::x, base::y, logic_and);
    EXPECT_EQ(cell[base::res], 0x1170);
    logic(cell, base::res, base::x, base::y, logic_or);
    EXPECT_EQ(cell[base::res], -16);
}

// Whether the n cells from w all hold a byte, 0 to 255.
bool bytes_only(const Cells& cell, Base w, int n)
{
    for (Base k = w; k < w + n; ++k)
        if (cell[static_cast<std::size_t>(k)] < 0 || cell[static_cast<std::size_t>(k)] > 255) return false;
    return true;
}

TEST(MalformedCells, ExtremeCellsGoThroughEveryProcedure)
{
    // Run under the sanitizers, this also shows that no step overflows.
    // mul32 brings every cell of u:l into 0 to 255; the folds of mul1, mul2
    // and mul2a then work on that well-formed product. add32 takes each
    // cell as a 16-bit integer, so that INT32_MIN and 65536 stand for 0,
    // INT32_MAX for -1 and -32769 for 32767: doubled, 0 or (in 16 bits) -2,
    // which leaves the cell FE and carries 0.
    const struct {
        std::int32_t extreme;
        u32 rotated;  // cyc of a word of such cells
    } cases[] = {
        {INT32_MIN, 0x00000000},
        {INT32_MAX, 0xFEFEFEFE},
        {-32769, 0xFEFEFEFE},
        {65536, 0x00000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extreme);
        Cells cell{};
        cell.fill(c.extreme);
        mul32(cell, base::x, base::y);
        ASSERT_TRUE(bytes_only(cell, pair::u_l, 8));
        const u64 whole = u64{word_value(cell, base::u)} << 32 | word_value(cell, base::l);

        cell.fill(c.extreme);
        add32(cell, base::res, base::x, base::y);
        EXPECT_TRUE(bytes_only(cell, base::res, 4));

        const struct {
            const char* name;
            void (*multiply)(Cells&, Base, Base, Base);
            u32 (*fold)(u64);
            bool keeps_upper;  // mul1 leaves the product's upper word, the others 0 or 2
        } folds[] = {
            {"mul1", [](Cells& cl, Base r, Base a, Base b) { mul1(cl, r, a, b); }, maa_ref::fold1, true},
            {"mul2", [](Cells& cl, Base r, Base a, Base b) { mul2(cl, r, a, b); }, maa_ref::fold2, false},
            {"mul2a", [](Cells& cl, Base r, Base a, Base b) { mul2a(cl, r, a, b); }, maa_ref::fold2a, false},
        };
        for (const auto& f : folds) {
            SCOPED_TRACE(f.name);
            cell.fill(c.extreme);
            f.multiply(cell, base::res, base::x, base::y);
            EXPECT_TRUE(bytes_only(cell, base::res, 4));
            EXPECT_EQ(word_value(cell, base::res), f.fold(whole));
            EXPECT_EQ(word_value(cell, base::l), maa_ref::lower(whole));
            const u32 upper = word_value(cell, base::u);
            if (f.keeps_upper) EXPECT_EQ(upper, maa_ref::upper(whole));
            else EXPECT_TRUE(upper == 0 || upper == 2) << upper;
            EXPECT_EQ(word_value(cell, base::carry), 0u);
        }

        cell.fill(c.extreme);
        byt(cell, pair::k1_res, pair::x_y);
        EXPECT_EQ(cell[base::res], c.extreme);  // neither 0 nor 255: kept
        logic(cell, base::res, base::x, base::y, logic_xor);
        EXPECT_EQ(cell[base::res], 0);

        cell.fill(c.extreme);
        cyc(cell, base::x);
        EXPECT_TRUE(bytes_only(cell, base::x, 4));
        EXPECT_EQ(word_value(cell, base::x), c.rotated);
        EXPECT_EQ(word_value(cell, base::carry), 0u);
    }
}

}  // namespace

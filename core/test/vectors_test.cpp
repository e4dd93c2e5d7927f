// The tables of word arithmetic, products, modular multiplications and byte
// conditioning, read from vector files and checked row by row.
#include <gtest/gtest.h>

#include "maa/modmul.h"
#include "testsupport/vec_file.h"

namespace {

using testsupport::read_vec_file;
using testsupport::VecRecord;

std::vector<VecRecord> vectors(const std::string& name)
{
    auto records = read_vec_file(std::string(MAA_CORE_TEST_DATA) + "/" + name);
    EXPECT_FALSE(records.empty()) << name;
    return records;
}

TEST(Vectors, SumsDoublingsRotations)
{
    for (const auto& r : vectors("word_arith.vec")) {
        SCOPED_TRACE("record at line " + std::to_string(r.line));
        const auto x = r.hex("X"), y = r.hex("Y");
        const auto sum = maa::add32(x, y);
        EXPECT_EQ(sum.word, r.hex("Sum"));
        EXPECT_EQ(sum.carry, r.hex("SumCarry"));
        const auto dbl = maa::dbl32(x);
        EXPECT_EQ(dbl.word, r.hex("Dbl"));
        EXPECT_EQ(dbl.carry, r.hex("DblCarry"));
        EXPECT_EQ(maa::cyc(x), r.hex("Cyc"));
    }
}

TEST(Vectors, Products)
{
    for (const auto& r : vectors("products.vec")) {
        SCOPED_TRACE("record at line " + std::to_string(r.line));
        const auto x = r.hex("X"), y = r.hex("Y");
        maa::Registers reg;
        maa::mul32(reg, x, y);
        EXPECT_EQ(reg.u, r.hex("U"));
        EXPECT_EQ(reg.l, r.hex("L"));
        // The product wrapped to a word is the lower word of mul32.
        EXPECT_EQ(reg.l, r.hex("Product"));
        EXPECT_EQ(maa::lower_half(y), r.hex("Y2long"));
        // The product of the lower halves fits the lower word of mul32.
        maa::mul32(reg, maa::lower_half(x), maa::lower_half(y));
        EXPECT_EQ(reg.u, 0u);
        EXPECT_EQ(reg.l, r.hex("Productx2y2"));
    }
}

TEST(Vectors, ModularMultiplications)
{
    for (const auto& r : vectors("modmul.vec")) {
        SCOPED_TRACE("record at line " + std::to_string(r.line));
        const auto a = r.hex("A"), b = r.hex("B");
        maa::Registers reg;
        for (const bool swapped : {false, true}) {
            const auto p = swapped ? b : a, q = swapped ? a : b;
            maa::mul32(reg, p, q);
            EXPECT_EQ(reg.u, r.hex("U"));
            EXPECT_EQ(reg.l, r.hex("L"));
            EXPECT_EQ(maa::mul1(reg, p, q), r.hex("Mul1"));
            EXPECT_EQ(maa::mul2(reg, p, q), r.hex("Mul2"));
            EXPECT_EQ(maa::mul2a(reg, p, q), r.hex("Mul2a"));
            // Each multiplication leaves the whole product in u and l.
            EXPECT_EQ(reg.u, r.hex("U"));
            EXPECT_EQ(reg.l, r.hex("L"));
        }
    }
}

TEST(Vectors, ByteConditioning)
{
    for (const auto& r : vectors("byt.vec")) {
        SCOPED_TRACE("record at line " + std::to_string(r.line));
        maa::Registers reg;
        maa::byt(reg, r.hex("X"), r.hex("Y"));
        EXPECT_EQ(reg.u, r.hex("U"));
        EXPECT_EQ(reg.l, r.hex("L"));
        EXPECT_EQ(reg.pat, r.hex("Pat"));
    }
}

}  // namespace

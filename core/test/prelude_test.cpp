// The key schedule: its results and trace against a reference built on
// 64-bit folding, its test mode, and the edge cases of conditioning.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "maa/hex.h"
#include "maa/modmul.h"
#include "maa/prelude.h"
#include "maa_test/recording_trace.h"
#include "maa_test/reference.h"

namespace {

using maa::Word;
using maa_test::RecordingTrace;

// The H values and Hd are compared only through the printed trace, while the six conditioned words
// are also compared in the state.
struct Expected {
    Word p, h4, h6, h8, hd, h5, h7, h9, x0, y0, pat1, v0, w, pat2, s, t, pat3;
};

// j1, k1 already conditioned (or typed), p the pattern to square.
Expected reference_prelude(Word j1, Word k1, Word p)
{
    using maa_ref::mul1;
    using maa_ref::mul2;
    Expected e{};
    e.p = p;
    // The square wraps modulo 2^32: p = 0 gives q = 1, 0xFF gives 0x10000, and a typed 0xFFFF
    // gives 0.
    const Word q = (p + 1) * (p + 1);
    // In these names the first digit is the multiplication chain and the last the power, so j12 is
    // J1 squared by mul1. The two chains meet only in the XOR. A fold stops below 2^32, not below
    // the modulus: mul2 of 0xFFFFFFFF with itself gives 0xFFFFFFFF, not 1.
    const Word j12 = mul1(j1, j1), j22 = mul2(j1, j1);
    const Word j14 = mul1(j12, j12), j24 = mul2(j22, j22);
    const Word j16 = mul1(j12, j14), j26 = mul2(j22, j24);
    const Word j18 = mul1(j12, j16), j28 = mul2(j22, j26);
    e.h4 = j14 ^ j24;
    e.h6 = j16 ^ j26;
    e.h8 = j18 ^ j28;
    const Word k12 = mul1(k1, k1), k22 = mul2(k1, k1);
    const Word k14 = mul1(k12, k12), k24 = mul2(k22, k22);
    const Word k15 = mul1(k1, k14), k25 = mul2(k1, k24);
    const Word k17 = mul1(k12, k15), k27 = mul2(k22, k25);
    const Word k19 = mul1(k12, k17), k29 = mul2(k22, k27);
    e.hd = k15 ^ k25;
    // The pattern enters here alone. H5 is the second word of the first conditioning, so p can
    // change y0 and pat1 but not x0 or the later words.
    e.h5 = mul2(e.hd, q);
    e.h7 = k17 ^ k27;
    e.h9 = k19 ^ k29;
    const maa_ref::Conditioned c1 = maa_ref::byt(e.h4, e.h5);
    e.x0 = c1.first, e.y0 = c1.second, e.pat1 = c1.pattern;
    const maa_ref::Conditioned c2 = maa_ref::byt(e.h6, e.h7);
    e.v0 = c2.first, e.w = c2.second, e.pat2 = c2.pattern;
    const maa_ref::Conditioned c3 = maa_ref::byt(e.h8, e.h9);
    e.s = c3.first, e.t = c3.second, e.pat3 = c3.pattern;
    return e;
}

// Leaves out the P line because test mode prints its prompt between that line and H4. The blank
// before each line end is part of the compared text.
std::string trace_after_p(const Expected& e)
{
    using maa::hex;
    return "H4= " + hex(e.h4) + " \nH6= " + hex(e.h6) + " \nH8= " + hex(e.h8) + " \n" + "Hd= " + hex(e.hd) +
           " \nH5= " + hex(e.h5) + " \nH7= " + hex(e.h7) + " \nH9= " + hex(e.h9) + " \n" + "X0= " + hex(e.x0) +
           "  Y0= " + hex(e.y0) + "  PAT= " + hex(e.pat1) + " \n" + "V0= " + hex(e.v0) + "  W= " + hex(e.w) +
           "  PAT= " + hex(e.pat2) + " \n" + "S= " + hex(e.s) + "  T= " + hex(e.t) + "  PAT= " + hex(e.pat3) + " \n";
}

void expect_results(const maa::State& st, const Expected& e)
{
    EXPECT_EQ(st.x0, e.x0);
    EXPECT_EQ(st.y0, e.y0);
    EXPECT_EQ(st.v0, e.v0);
    EXPECT_EQ(st.w, e.w);
    EXPECT_EQ(st.s, e.s);
    EXPECT_EQ(st.t, e.t);
    // The registers are those of the last conditioning.
    EXPECT_EQ(st.u, e.s);
    EXPECT_EQ(st.l, e.t);
    EXPECT_EQ(st.pat, e.pat3);
}

TEST(Prelude, RandomKeysMatchTheReference)
{
    std::mt19937 gen(1);
    std::uniform_int_distribution<Word> any;
    for (int n = 0; n < 2000; ++n) {
        Word j = any(gen), k = any(gen);
        // Bytes 1 and 3 from the top become 00, so the pattern is at least 0x50; the OR below
        // likewise forces at least 0x05. The other rounds keep both words as drawn.
        if (n % 4 == 1) j &= 0xFF00FF00u;  // some 00 bytes in the key
        if (n % 4 == 2) k |= 0x00FF00FFu;  // some FF bytes
        const maa_ref::Conditioned key = maa_ref::byt(j, k);
        const Expected e = reference_prelude(key.first, key.second, key.pattern);

        maa::State st;
        RecordingTrace out;
        maa::prelude(st, j, k, maa::PreludeMode::normal, out);
        // A wrong trace ends the test here, before the states are compared.
        ASSERT_EQ(out.text, "P= " + maa::hex(key.pattern) + " \n" + trace_after_p(e));
        expect_results(st, e);
    }
}

TEST(Prelude, TestModeUsesTheTypedWordsAndPattern)
{
    // The bytes 00 and FF of J1 give the printed pattern 0xC0, but the powers must come from J1 as
    // typed and from 0x2A, so q = 0x2B squared.
    const Word j1 = 0x00FF1234u, k1 = 0x56789ABCu;
    const maa_ref::Conditioned key = maa_ref::byt(j1, k1);
    maa::State st;
    RecordingTrace out;
    out.answers = {0x2A};
    maa::prelude(st, j1, k1, maa::PreludeMode::test, out);
    const Expected e = reference_prelude(j1, k1, 0x2A);
    EXPECT_EQ(out.text, "P= " + maa::hex(key.pattern) + " \nEnter P (2 hex): \n" + trace_after_p(e));
    expect_results(st, e);
}

// Conditioning would turn every 00 byte of K into a nonzero pattern value, so a zero K1 needs test
// mode. Its powers are then 0 in both chains, whatever q is.
TEST(Prelude, TestModeWithZeroK1GivesZeroHValuesOfK)
{
    maa::State st;
    RecordingTrace out;
    out.answers = {0x07};
    maa::prelude(st, 0x12345678u, 0, maa::PreludeMode::test, out);
    EXPECT_NE(out.text.find("Hd= 0 \nH5= 0 \nH7= 0 \nH9= 0 \n"), std::string::npos) << out.text;
}

// A conditioned pattern has at most eight bits and cannot make q wrap to 0, so this case needs a
// typed one.
TEST(Prelude, PatternFFFFMakesQZeroAndH5Zero)
{
    maa::State st;
    RecordingTrace out;
    out.answers = {0xFFFF};
    maa::prelude(st, 0x01020304u, 0x05060708u, maa::PreludeMode::test, out);
    EXPECT_NE(out.text.find("H5= 0 \n"), std::string::npos) << out.text;
}

// Conditioning leaves this key as it is, so the raw words go straight to the reference. With q =
// 1, H5 equals Hd.
TEST(Prelude, KeyWithoutZeroOrFullBytesHasPatternZero)
{
    maa::State st;
    RecordingTrace out;
    maa::prelude(st, 0x01020304u, 0x05060708u, maa::PreludeMode::normal, out);
    const Expected e = reference_prelude(0x01020304u, 0x05060708u, 0);
    EXPECT_EQ(e.h5, e.hd);
    EXPECT_EQ(out.text.substr(0, 6), "P= 0 \n");
    expect_results(st, e);
}

// All four bytes of either J are flagged, so the pattern is 0x0F before K begins. J1 becomes
// 01FC07F0 or FE03F80F, while K becomes 1FAB7D04 with the whole pattern 0xFB both times.
TEST(Prelude, JOfZeroAndFullBytesConditionsKTheSameWay)
{
    const Word k = 0x00AB00FFu;
    maa::Registers first, second;
    maa::byt(first, 0x00FF00FFu, k);
    maa::byt(second, 0xFF00FF00u, k);
    EXPECT_EQ(first.l, second.l);
    EXPECT_EQ(first.pat & 0x0Fu, second.pat & 0x0Fu);
    EXPECT_EQ(first.pat >> 4, 0x0Fu);
    // J1 is made of the pattern values 01, 03, 07, 0F or their complements.
    for (int i = 0; i < 4; ++i) {
        const Word byte = (first.u >> (8 * (3 - i))) & 0xFFu;
        const Word p = (2u << i) - 1u;
        EXPECT_TRUE(byte == p || byte == (0xFFu - p)) << std::hex << first.u;
    }

    maa::State a, b;
    RecordingTrace ta, tb;
    maa::prelude(a, 0x00FF00FFu, k, maa::PreludeMode::normal, ta);
    maa::prelude(b, 0xFF00FF00u, k, maa::PreludeMode::normal, tb);
    // Cuts from Hd on, since the H4 to H8 lines depend on J. The X0 position is counted within the
    // text passed in, so it must be taken from the text already cut.
    const auto k_lines = [](const std::string& t) { return t.substr(t.find("Hd=")); };
    const auto h9_end = [](const std::string& t) { return t.find("X0="); };
    EXPECT_EQ(k_lines(ta.text).substr(0, h9_end(k_lines(ta.text))),
              k_lines(tb.text).substr(0, h9_end(k_lines(tb.text))));
}

}  // namespace

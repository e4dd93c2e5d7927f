// The traced and silent main-loop steps, the constants, and a whole
// authentication against a 64-bit reference step.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "maa/hex.h"
#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "maa_test/recording_trace.h"
#include "maa_test/reference.h"

namespace {

using maa::State;
using maa::Word;
using maa_test::RecordingTrace;

// Fills only what a step reads; the remaining words of the state stay zero.
State random_state(std::mt19937& gen, bool standard_constants)
{
    std::uniform_int_distribution<Word> any;
    State st;
    st.v = any(gen);
    st.w = any(gen);
    st.x = any(gen);
    st.y = any(gen);
    if (standard_constants) {
        st.a = maa::standard_a;
        st.b = maa::standard_b;
        st.c = maa::standard_c;
        st.d = maa::standard_d;
    } else {
        st.a = any(gen);
        st.b = any(gen);
        st.c = any(gen);
        // With the standard D the top bit of G is clear, so the upper word of Y * G stays below
        // 2^31 and mul2a equals mul2. A set top bit in D also reaches products where doubling the
        // upper word loses a bit.
        st.d = any(gen) | 0x80000000u;  // lets G reach 2^31 and beyond
    }
    return st;
}

TEST(MainLoop, TracedAndSilentStepsAgreeWithTheReference)
{
    std::mt19937 gen(4);
    std::uniform_int_distribution<Word> any;
    maa::DiscardTrace discard;
    for (int n = 0; n < 20000; ++n) {
        const State start = random_state(gen, n % 2 == 0);
        const Word m = any(gen);
        // Both steps change the state they are given, so each gets its own copy of the same start.
        State one = start, two = start;
        maa::mainloop1(one, m, discard);
        maa::mainloop2(two, m);
        // The reference starts from the untouched words, so a mistake common to both steps would
        // still show against it.
        maa_ref::StepState ref{start.v, start.w, start.x, start.y, start.a, start.b, start.c, start.d};
        maa_ref::step(ref, m);
        ASSERT_EQ(one.v, ref.v);
        ASSERT_EQ(one.x, ref.x);
        ASSERT_EQ(one.y, ref.y);
        ASSERT_EQ(two.v, one.v);
        ASSERT_EQ(two.x, one.x);
        ASSERT_EQ(two.y, one.y);
    }
}

// The values a step keeps: its inputs as they were, and each result the
// operation of its number on the values before it.
TEST(MainLoop, StepValuesAreEachOperationOnTheValuesBefore)
{
    std::mt19937 gen(6);
    std::uniform_int_distribution<Word> any;
    for (int n = 0; n < 20000; ++n) {
        const State start = random_state(gen, n % 2 == 0);
        const Word m = any(gen);
        State kept = start, silent = start;
        const maa::StepValues s = maa::run_step(kept, m);
        maa::mainloop2(silent, m);
        // These must be the words from before the step; a record filled after V, X or Y was
        // updated would differ from start.
        ASSERT_EQ((std::array{s.x, s.y, s.v, s.w, s.m, s.a, s.b, s.c, s.d}),
                  (std::array{start.x, start.y, start.v, start.w, m, start.a, start.b, start.c, start.d}));
        // The rotation is written out here so that cyc is not checked against itself.
        ASSERT_EQ(s.v_cyc, (start.v << 1) | (start.v >> 31));
        ASSERT_EQ(s.e, s.v_cyc ^ start.w);
        ASSERT_EQ(s.x_xor_m, start.x ^ m);
        ASSERT_EQ(s.y_xor_m, start.y ^ m);
        // The sums cross over: F takes the XORed Y and goes on to multiply X, while G takes the
        // XORed X and multiplies Y.
        ASSERT_EQ(s.f_add, s.e + s.y_xor_m);
        ASSERT_EQ(s.g_add, s.e + s.x_xor_m);
        ASSERT_EQ(s.f_or, s.f_add | start.a);
        ASSERT_EQ(s.g_or, s.g_add | start.b);
        ASSERT_EQ(s.f_and, s.f_or & start.c);
        ASSERT_EQ(s.g_and, s.g_or & start.d);
        ASSERT_EQ(s.x_mul1, maa_ref::mul1(s.x_xor_m, s.f_and));
        ASSERT_EQ(s.y_mul2a, maa_ref::mul2a(s.y_xor_m, s.g_and));
        // and the state it leaves is the silent step's
        ASSERT_EQ((std::array{kept.x, kept.y, kept.v}), (std::array{silent.x, silent.y, silent.v}));
        // The last two results are also what the state must hold, so record and state cannot drift
        // apart.
        ASSERT_EQ((std::array{kept.x, kept.y}), (std::array{s.x_mul1, s.y_mul2a}));
    }
}

TEST(MainLoop, AbcdSetsAndPrintsTheStandardConstants)
{
    State st;
    RecordingTrace out;
    maa::abcd(st, out);
    // The two leading digits of 02040801 and 00804021 that are zero or absent here follow from
    // hex, which drops leading zeros.
    EXPECT_EQ(out.text, "A= 2040801 \nB= 804021 \nC= BFEF7FDF \nD= 7DFEFBFF \n");
    EXPECT_EQ(st.a, 0x02040801u);
    EXPECT_EQ(st.b, 0x00804021u);
    EXPECT_EQ(st.c, 0xBFEF7FDFu);
    EXPECT_EQ(st.d, 0x7DFEFBFFu);
}

// Zero X and Y stay zero under multiplication, whatever the multipliers are. F and G start at 0,
// become A and B through the OR, and pass the AND with C and D unchanged because those constants
// have every bit of A and B set.
TEST(MainLoop, TraceOfAStepOnZeroWords)
{
    State st;
    RecordingTrace out;
    maa::abcd(st, out);
    // Drops the four lines that abcd printed, so the comparison covers the step alone.
    out.text.clear();
    maa::mainloop1(st, 0, out);
    EXPECT_EQ(out.text, "Results are in hexadecimal \n"
                        "V= 0 \n"
                        "E= 0 \n"
                        "X= 0   Y= 0 \n"
                        "F= 0   G= 0 \n"
                        "F= 2040801   G= 804021 \n"
                        "F= 2040801   G= 804021 \n"
                        "X= 0   Y= 0 \n");
    EXPECT_EQ(st.x ^ st.y, 0u);
}

TEST(MainLoop, TraceShowsEachIntermediateValue)
{
    State st;
    st.v = 0x80000000u;  // rotates into bit 0
    st.w = 0x00000003u;
    st.x = 0x12345678u;
    st.y = 0x9ABCDEF0u;
    st.a = maa::standard_a;
    st.b = maa::standard_b;
    st.c = maa::standard_c;
    st.d = maa::standard_d;
    RecordingTrace out;
    maa::mainloop1(st, 0x0000000Fu, out);
    // V=1, E=2, X=12345677, Y=9ABCDEFF, F=E+Y=9ABCDF01, G=E+X=12345679.
    const Word f = (0x9ABCDF01u | maa::standard_a) & maa::standard_c;
    // A leaves 9ABCDF01 as it is and C cuts it to F = 9AAC5F01. B turns 12345679 into 12B45679 and
    // D cuts that to G = 10B45279.
    const Word g = (0x12345679u | maa::standard_b) & maa::standard_d;
    // The products take the XORed words 12345677 and 9ABCDEFF, not the X and Y set at the start.
    const std::string expected = "Results are in hexadecimal \n"
                                 "V= 1 \n"
                                 "E= 2 \n"
                                 "X= 12345677   Y= 9ABCDEFF \n"
                                 "F= 9ABCDF01   G= 12345679 \n" +
                                 ("F= " + maa::hex(0x9ABCDF01u | maa::standard_a) +
                                  "   G= " + maa::hex(0x12345679u | maa::standard_b) + " \n") +
                                 ("F= " + maa::hex(f) + "   G= " + maa::hex(g) + " \n") +
                                 ("X= " + maa::hex(maa_ref::mul1(0x12345677u, f)) +
                                  "   Y= " + maa::hex(maa_ref::mul2a(0x9ABCDEFFu, g)) + " \n");
    EXPECT_EQ(out.text, expected);
}

// Prelude, blocks and coda with either step give the same authenticator as
// the reference step.
TEST(MainLoop, WholeAuthenticationWithEitherStep)
{
    std::mt19937 gen(5);
    std::uniform_int_distribution<Word> any;
    maa::DiscardTrace discard;
    for (int n = 0; n < 300; ++n) {
        const Word j = any(gen), k = any(gen);
        // Gives 1 to 20 blocks, so the message is not empty.
        std::vector<Word> message(1 + any(gen) % 20);
        for (Word& block : message) block = any(gen);

        State traced;
        maa::open_message(traced, j, k, discard);
        // Copied after the opening, so both runs share W, S, T, the constants and the starting X,
        // Y and V.
        State silent = traced;
        maa_ref::StepState ref{traced.v, traced.w, traced.x, traced.y, traced.a, traced.b, traced.c, traced.d};

        for (const Word block : message) {
            maa::mainloop1(traced, block, discard);
            maa::mainloop2(silent, block);
            maa_ref::step(ref, block);
        }
        // S and T follow the message as two further blocks, in this order. The steps leave both
        // words alone, so the values from the opening still stand here.
        for (const Word block : {traced.s, traced.t}) {
            maa::mainloop1(traced, block, discard);
            maa::mainloop2(silent, block);
            maa_ref::step(ref, block);
        }
        // The authenticator is the XOR of the final X and Y, taken after the two coda blocks.
        ASSERT_EQ(traced.x ^ traced.y, ref.x ^ ref.y);
        ASSERT_EQ(silent.x ^ silent.y, ref.x ^ ref.y);
        // No block enters V; each step just rotates it by one bit. Comparing it can therefore
        // reveal a step too many or too few, apart from the message words.
        ASSERT_EQ(silent.v, ref.v);
    }
}

}  // namespace

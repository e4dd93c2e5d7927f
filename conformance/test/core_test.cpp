// Every value of the published tables, computed by the core on whole words.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "conformance/test/conformance_check.h"
#include "conformance/test/screen_reader.h"
#include "conformance/test/steps.h"
#include "maa/mainloop.h"
#include "maa/modmul.h"
#include "maa/prelude.h"
#include "maa/state.h"
#include "maa_test/recording_trace.h"
#include "value_table/value_table.h"

namespace {

using namespace conformance;

TEST(CoreConformance, Table1ModularMultiplications)
{
    Check check(1, "core", plain_hex);
    for (Row& row : check.rows()) {
        const Word x = row.word("X"), y = row.word("Y");
        // Each row starts from fresh registers, so nothing carries over between rows, but the
        // multiplications within a row share them and must not depend on what the one before left
        // there.
        maa::Registers reg;
        row.expect("MUL1", maa::mul1(reg, x, y));
        row.expect("MUL2", maa::mul2(reg, x, y));
        // Not every row has to give a MUL2A value, so the field is asked for first and the
        // multiplication runs only where there is something to compare.
        if (row.has("MUL2A")) row.expect("MUL2A", maa::mul2a(reg, x, y));
    }
    // Every field must have been read or checked by now, so a column added to the data fails here
    // until the loop handles it.
    check.expect_every_field_used();
}

TEST(CoreConformance, Table2ByteConditioning)
{
    Check check(2, "core", plain_hex);
    for (Row& row : check.rows()) {
        maa::Registers reg;
        // The results come back in the registers: the conditioned X in u, the conditioned Y in l
        // and their pattern in pat.
        maa::byt(reg, row.word("X"), row.word("Y"));
        row.expect("BYT_X", reg.u);
        row.expect("BYT_Y", reg.l);
        row.expect("PAT", reg.pat);
    }
    check.expect_every_field_used();
}

// Every value of Table 3 that the prelude keeps: the powers, Q, the H words,
// X0 to T and their patterns.
void expect_prelude_values(Row& row, const maa::PreludeValues& v)
{
    // The powers are indexed by the exponent itself, not by position in the list: n = 8 reads
    // element 8 and is compared with J1_8_MUL1.
    for (const int n : j1_exponents) {
        row.expect("J1_" + std::to_string(n) + "_MUL1", v.j1_mul1.at(static_cast<std::size_t>(n)));
        row.expect("J1_" + std::to_string(n) + "_MUL2", v.j1_mul2.at(static_cast<std::size_t>(n)));
    }
    for (const int n : k1_exponents) {
        row.expect("K1_" + std::to_string(n) + "_MUL1", v.k1_mul1.at(static_cast<std::size_t>(n)));
        row.expect("K1_" + std::to_string(n) + "_MUL2", v.k1_mul2.at(static_cast<std::size_t>(n)));
    }
    const std::pair<const char*, Word> words[] = {
        {"Q", v.q},
        {"H4", v.h4},
        {"H6", v.h6},
        {"H8", v.h8},
        {"H0", v.h0},
        {"H5", v.h5},
        {"H7", v.h7},
        {"H9", v.h9},
        {"X0", v.x0},
        {"Y0", v.y0},
        {"PAT_X0Y0", v.pat_x0y0},
        {"V0", v.v0},
        {"W", v.w},
        {"PAT_V0W", v.pat_v0w},
        {"S", v.s},
        {"T", v.t},
        {"PAT_ST", v.pat_st},
    };
    for (const auto& [name, value] : words) row.expect(name, value);
}

TEST(CoreConformance, Table3Prelude)
{
    Check check(3, "core", plain_hex);
    Row& row = check.only_row();
    const Word j1 = row.word("J1"), k1 = row.word("K1"), p = row.word("P");

    // The prelude in test mode takes J1, K1 and P as they are given. Its
    // values, its trace and the state it leaves must all agree with the table.
    maa::State st;
    maa_test::RecordingTrace trace;  // keeps the trace as the programs print it
    // The prelude gets P as an answer from the trace, so this must be set before the call. Only
    // the low 16 bits are kept; a larger P in the table would then fail the comparison with
    // values.p below.
    trace.answers = {static_cast<std::uint16_t>(p)};
    const maa::PreludeValues values = maa::prelude(st, j1, k1, maa::PreludeMode::test, trace);
    EXPECT_EQ(values.j1, j1);
    EXPECT_EQ(values.k1, k1);
    EXPECT_EQ(values.p, p);
    expect_prelude_values(row, values);
    ScreenReader lines(trace.text, Extent::token);
    // The printed trace is held against the same row as the returned values, so a wrong label or a
    // wrongly printed word shows up even when the arithmetic is right.
    walk(row, lines, core_prelude_lines(), Missing::fails);
    row.expect("X0", st.x0);
    row.expect("Y0", st.y0);
    row.expect("V0", st.v0);
    row.expect("W", st.w);
    row.expect("S", st.s);
    row.expect("T", st.t);
    // The state has a single pattern register, which must still hold the pattern of the last pair,
    // S and T, when the prelude returns.
    row.expect("PAT_ST", st.pat);
    check.expect_every_field_used();
}

// Each result of a step, `values`, held against `row` under the field that
// the table of the values names for it (a result that no published table
// holds names none).
#define EXPECT_STEP_RESULT(name, member, number)                                                                     \
    if (const auto field = value_table::step_results[(number)-1].table_field; !field.empty())                        \
        row.expect(std::string(field), values.member);

TEST(CoreConformance, Table4MainLoopStep)
{
    Check check(4, "core", plain_hex);
    for (Row& row : check.rows()) {
        maa::State start;
        start.a = row.word("A");
        start.b = row.word("B");
        start.c = row.word("C");
        start.d = row.word("D");
        start.v = row.word("V");
        start.w = row.word("W");
        start.x = row.word("X0");
        start.y = row.word("Y0");
        const Word m = row.word("M");

        // The step overwrites V, X and Y in place, so it works on a copy and leaves the starting
        // state intact for the silent step below.
        maa::State traced = start;
        maa_test::RecordingTrace trace;
        const maa::StepValues values = maa::mainloop1(traced, m, trace);
        // These are the inputs as the step reports them: values.x is X before the step and matches
        // X0, while traced.x further down is X after it.
        const std::pair<const char*, Word> inputs[] = {{"A", values.a},  {"B", values.b},  {"C", values.c},
                                                       {"D", values.d},  {"V", values.v},  {"W", values.w},
                                                       {"X0", values.x}, {"Y0", values.y}, {"M", values.m}};
        for (const auto& [name, value] : inputs) EXPECT_EQ(value, row.word(name)) << name;
        // Expands to one check for each step result. The macro uses the local names row and
        // values, so renaming either breaks it; result numbers start at 1, hence the index of
        // number minus 1.
        MAA_STEP_RESULTS(EXPECT_STEP_RESULT)
        ScreenReader lines(trace.text, Extent::token);
        walk(row, lines, core_step_lines(), Missing::fails);
        row.expect("V_CYC", traced.v);
        row.expect("X", traced.x);
        row.expect("Y", traced.y);
        row.expect("Z", traced.x ^ traced.y);

        // The silent step that authentications use gives the same state.
        maa::State silent = start;
        maa::mainloop2(silent, m);
        row.expect("V_CYC", silent.v);
        row.expect("X", silent.x);
        row.expect("Y", silent.y);
    }
    check.expect_every_field_used();
}

// Key, prelude, standard constants, the message's blocks and the coda.
void expect_authentication(Check& check)
{
    Row& row = check.only_row();
    maa::State st;
    maa::DiscardTrace quiet;
    maa::open_message(st, row.word("J"), row.word("K"), quiet);
    const std::pair<const char*, Word> prelude_results[] = {{"X0", st.x0}, {"Y0", st.y0}, {"V0", st.v0},
                                                            {"W", st.w},   {"S", st.s},   {"T", st.t}};
    // A table need not list the prelude's results, so only those present are checked.
    for (const auto& [name, value] : prelude_results)
        if (row.has(name)) row.expect(name, value);
    int n = 0;
    for (const Word m : message_blocks(row)) {
        maa::mainloop2(st, m);
        // The counter goes up here and is reused for Y, so the first block is checked as X1 and
        // Y1; the order of these two lines matters.
        row.expect(numbered("X", ++n), st.x);
        row.expect(numbered("Y", n), st.y);
    }
    // The coda feeds S and then T through the ordinary step as two more blocks. Each step builds
    // on the X and Y left by the last, so the order is fixed and each pair is checked before the
    // next step.
    maa::mainloop2(st, st.s);
    row.expect("X_S", st.x);
    row.expect("Y_S", st.y);
    maa::mainloop2(st, st.t);
    row.expect("X_T", st.x);
    row.expect("Y_T", st.y);
    row.expect("Z", st.x ^ st.y);
    check.expect_every_field_used();
}

TEST(CoreConformance, Table5WholeMessage)
{
    Check check(5, "core", plain_hex);
    expect_authentication(check);
}

TEST(CoreConformance, Table6RepeatedBlocks)
{
    Check check(6, "core", plain_hex);
    // The repeated block is stepped through one copy at a time: with BLOCKS at 3, the fields X1 to
    // X3 and Y1 to Y3 are all compared.
    expect_authentication(check);
}

}  // namespace

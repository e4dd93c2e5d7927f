// Every value of the published tables, computed by the core on whole words.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "conformance_check.h"
#include "maa/mainloop.h"
#include "maa/modmul.h"
#include "maa/prelude.h"
#include "maa/state.h"
#include "maa_test/recording_trace.h"
#include "screen_reader.h"
#include "steps.h"

namespace {

using namespace conformance;

TEST(CoreConformance, Table1ModularMultiplications)
{
    Check check(1, "core", plain_hex);
    for (Row& row : check.rows()) {
        const Word x = row.word("X"), y = row.word("Y");
        maa::Registers reg;
        row.expect("MUL1", maa::mul1(reg, x, y));
        row.expect("MUL2", maa::mul2(reg, x, y));
        if (row.has("MUL2A")) row.expect("MUL2A", maa::mul2a(reg, x, y));
    }
    check.expect_every_field_used();
}

TEST(CoreConformance, Table2ByteConditioning)
{
    Check check(2, "core", plain_hex);
    for (Row& row : check.rows()) {
        maa::Registers reg;
        maa::byt(reg, row.word("X"), row.word("Y"));
        row.expect("BYT_X", reg.u);
        row.expect("BYT_Y", reg.l);
        row.expect("PAT", reg.pat);
    }
    check.expect_every_field_used();
}

// Each power of `base` by MUL1 and by MUL2, formed along the prelude's chain.
template <std::size_t N>
void expect_powers(Row& row, const std::string& name, Word base, const PowerStep (&chain)[N])
{
    maa::Registers reg;
    std::map<int, Word> by_mul1{{1, base}}, by_mul2{{1, base}};
    for (const PowerStep& p : chain) {
        by_mul1[p.n] = maa::mul1(reg, by_mul1[p.a], by_mul1[p.b]);
        by_mul2[p.n] = maa::mul2(reg, by_mul2[p.a], by_mul2[p.b]);
        row.expect(name + "_" + std::to_string(p.n) + "_MUL1", by_mul1[p.n]);
        row.expect(name + "_" + std::to_string(p.n) + "_MUL2", by_mul2[p.n]);
    }
}

TEST(CoreConformance, Table3Prelude)
{
    Check check(3, "core", plain_hex);
    Row& row = check.only_row();
    const Word j1 = row.word("J1"), k1 = row.word("K1"), p = row.word("P");
    expect_powers(row, "J1", j1, j1_powers);
    expect_powers(row, "K1", k1, k1_powers);
    maa::Registers reg;
    maa::mul32(reg, p + 1, p + 1);
    row.expect("Q", reg.l);

    // The prelude in test mode takes J1, K1 and P as they are given; the H
    // values and the patterns appear only in its trace.
    maa::State st;
    maa_test::RecordingTrace trace;  // keeps the trace as the programs print it
    trace.answers = {static_cast<std::uint16_t>(p)};
    maa::prelude(st, j1, k1, maa::PreludeMode::test, trace);
    ScreenReader lines(trace.text, Extent::token);
    walk(row, lines, core_prelude_lines(), Missing::fails);
    row.expect("X0", st.x0);
    row.expect("Y0", st.y0);
    row.expect("V0", st.v0);
    row.expect("W", st.w);
    row.expect("S", st.s);
    row.expect("T", st.t);
    row.expect("PAT_ST", st.pat);
    check.expect_every_field_used();
}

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

        maa::State traced = start;
        maa_test::RecordingTrace trace;
        maa::mainloop1(traced, m, trace);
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
    for (const auto& [name, value] : prelude_results)
        if (row.has(name)) row.expect(name, value);
    int n = 0;
    for (const Word m : message_blocks(row)) {
        maa::mainloop2(st, m);
        row.expect(numbered("X", ++n), st.x);
        row.expect(numbered("Y", n), st.y);
    }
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
    expect_authentication(check);
}

}  // namespace

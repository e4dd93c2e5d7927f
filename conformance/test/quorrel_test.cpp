// Every value of the published tables, computed by quorrel's byte-cell
// procedures, its prelude and its main-loop step on the cell store.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "conformance/test/conformance_check.h"
#include "conformance/test/screen_reader.h"
#include "conformance/test/steps.h"
#include "platform/stream_side.h"
#include "quorrel/algorithm.h"
#include "quorrel/cells.h"
#include "quorrel/console.h"
#include "quorrel/procedures.h"
#include "quorrel/tick_clock.h"
#include "value_table/value_table.h"

namespace {

using namespace conformance;
namespace base = quorrel::base;
using quorrel::Cells;

// quorrel's console over strings: the replies given, the output kept.
struct Session {
    // Members are built in the order they are declared, not in the order of this list: the streams
    // and the clock come before io and console, which are built from them. Moving console or io
    // further up would hand them objects that do not exist yet.
    explicit Session(const std::string& replies) : in(replies), io(in, out) {}
    std::istringstream in;
    std::ostringstream out, err;
    quorrel::StillClock clock;
    platform::StreamSide<> io;
    quorrel::Console console{io, clock, {true, false}};
};

Word value(const Cells& cell, quorrel::Base w) { return quorrel::word_value(cell, w); }

TEST(QuorrelConformance, Table1ModularMultiplications)
{
    Check check(1, "quorrel procedures", byte_groups);
    for (Row& row : check.rows()) {
        // A fresh store for each row, so a result left over from the row before cannot satisfy
        // this one.
        Cells cell{};
        quorrel::set_word(cell, base::x, row.word("X"));
        quorrel::set_word(cell, base::y, row.word("Y"));
        // The procedures share res for their result, so each value is compared before the next
        // call overwrites it. x and y are loaded once per row, which relies on the multiplications
        // leaving their operands alone.
        quorrel::mul1(cell, base::res, base::x, base::y);
        row.expect("MUL1", value(cell, base::res));
        quorrel::mul2(cell, base::res, base::x, base::y);
        row.expect("MUL2", value(cell, base::res));
        if (row.has("MUL2A")) {
            quorrel::mul2a(cell, base::res, base::x, base::y);
            row.expect("MUL2A", value(cell, base::res));
        }
    }
    check.expect_every_field_used();
}

TEST(QuorrelConformance, Table2ByteConditioning)
{
    Check check(2, "quorrel procedures", byte_groups);
    for (Row& row : check.rows()) {
        Cells cell{};
        quorrel::set_word(cell, base::x, row.word("X"));
        quorrel::set_word(cell, base::y, row.word("Y"));
        // The pair (X, Y) into the pair (K1, res), as test 1 conditions it.
        quorrel::byt(cell, quorrel::pair::k1_res, quorrel::pair::x_y);
        // The output pair was k1_res, so the conditioned X stands in k1 and the conditioned Y in
        // res, while the pattern is left in pat.
        row.expect("BYT_X", value(cell, base::k1));
        row.expect("BYT_Y", value(cell, base::res));
        row.expect("PAT", value(cell, base::pat));
    }
    check.expect_every_field_used();
}

// Reads a word that a traced run handed back, where the overload above reads one still in the
// store.
Word value(const quorrel::WordCells& word) { return quorrel::word_value(word); }

// Every value of Table 3 that the prelude keeps: the powers, Q, the H words,
// X0 to T and their patterns.
void expect_prelude_values(Row& row, const quorrel::PreludeValues& v)
{
    // The exponent itself is the index, not its position in the list: an exponent of 4 would be
    // compared as J1_4_MUL1 with element 4 of j1_mul1.
    for (const int n : j1_exponents) {
        row.expect("J1_" + std::to_string(n) + "_MUL1", value(v.j1_mul1.at(static_cast<std::size_t>(n))));
        row.expect("J1_" + std::to_string(n) + "_MUL2", value(v.j1_mul2.at(static_cast<std::size_t>(n))));
    }
    for (const int n : k1_exponents) {
        row.expect("K1_" + std::to_string(n) + "_MUL1", value(v.k1_mul1.at(static_cast<std::size_t>(n))));
        row.expect("K1_" + std::to_string(n) + "_MUL2", value(v.k1_mul2.at(static_cast<std::size_t>(n))));
    }
    // The pairs refer to the words inside v and copy nothing. The table's H0 is the member hd.
    const std::pair<const char*, const quorrel::WordCells&> words[] = {
        {"Q", v.q},
        {"H4", v.h4},
        {"H6", v.h6},
        {"H8", v.h8},
        {"H0", v.hd},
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
    for (const auto& [name, word] : words) row.expect(name, value(word));
}

TEST(QuorrelConformance, Table3Prelude)
{
    Check check(3, "quorrel procedures", byte_groups);
    Row& row = check.only_row();

    // With the trace on, the prelude takes the key pair (X, Y) as J1 and K1
    // and asks for the pattern. Its values, its screen and the cells it
    // leaves must all agree with the table.
    Cells cell{};
    quorrel::set_word(cell, base::x, row.word("J1"));
    quorrel::set_word(cell, base::y, row.word("K1"));
    // The reply is written in decimal, as the pattern prompt expects it: a P of hexadecimal 1F is
    // typed as 31.
    Session session(std::to_string(row.word("P")) + "\n");
    const quorrel::PreludeValues values =
        quorrel::prelude(cell, session.console, quorrel::pair::x_y, quorrel::Trace::on);
    // J1, K1 and P went in as input, so these lines check that the prelude recorded what it was
    // given before its results are compared.
    EXPECT_EQ(value(values.j1), row.word("J1"));
    EXPECT_EQ(value(values.k1), row.word("K1"));
    EXPECT_EQ(value(values.p), row.word("P"));
    expect_prelude_values(row, values);
    // Words are printed as bytes with blanks between them, so a value runs to the end of its line;
    // reading by token would stop after the first byte.
    ScreenReader lines(session.out.str(), Extent::line);
    // The reader only moves forward, so the steps must stand in the order in which the prelude
    // prints.
    walk(row, lines, quorrel_prelude_lines(), Missing::fails);

    // The store has one pat cell, which ends up with the pattern of S and T. The patterns of the
    // two earlier pairs are therefore compared only through the returned values.
    const std::pair<const char*, quorrel::Base> results[] = {
        {"Q", base::q},   {"H4", base::h4}, {"H6", base::h6}, {"H8", base::h8}, {"H0", base::hd},
        {"H5", base::h5}, {"H7", base::h7}, {"H9", base::h9}, {"X0", base::x0}, {"Y0", base::y0},
        {"V0", base::v0}, {"W", base::w},   {"S", base::s},   {"T", base::t},   {"PAT_ST", base::pat}};
    for (const auto& [name, at] : results) row.expect(name, value(cell, at));
    check.expect_every_field_used();
}

// Each result of a step, `values`, held against `row` under the field that
// the table of the values names for it (a result that no published table
// holds names none).
#define EXPECT_STEP_RESULT(name, member, number)                                                                     \
    if (const auto field = value_table::step_results[(number)-1].table_field; !field.empty())                        \
        row.expect(std::string(field), value(values.member));

TEST(QuorrelConformance, Table4MainLoopStep)
{
    Check check(4, "quorrel procedures", byte_groups);
    for (Row& row : check.rows()) {
        Cells cell{};
        // X0 and Y0 go into x and y, the cells the step works on and updates, not into x0 and y0.
        const std::pair<const char*, quorrel::Base> operands[] = {{"A", base::a},  {"B", base::b},  {"C", base::c},
                                                                  {"D", base::d},  {"V", base::v},  {"W", base::w},
                                                                  {"X0", base::x}, {"Y0", base::y}, {"M", base::m}};
        for (const auto& [name, at] : operands) quorrel::set_word(cell, at, row.word(name));

        Session session("");
        const quorrel::StepValues values = quorrel::traced_mainloop(cell, session.console);
        // The step overwrites v, x and y in the store, so its operands are checked on the returned
        // values: values.x must still be X0 although the cell x holds X by now.
        const std::pair<const char*, const quorrel::WordCells&> inputs[] = {
            {"A", values.a}, {"B", values.b},  {"C", values.c},  {"D", values.d}, {"V", values.v},
            {"W", values.w}, {"X0", values.x}, {"Y0", values.y}, {"M", values.m}};
        for (const auto& [name, word] : inputs) EXPECT_EQ(value(word), row.word(name)) << name;
        // Expands once for each result of the step and uses row and values by name, so both must
        // be in scope here. Results are numbered from 1, hence the subtraction in the macro.
        MAA_STEP_RESULTS(EXPECT_STEP_RESULT)
        ScreenReader lines(session.out.str(), Extent::line);
        walk(row, lines, quorrel_step_lines(), Missing::fails);
        // From here on the cells themselves are compared, as the step leaves them.
        row.expect("V_CYC", value(cell, base::v));
        row.expect("E", value(cell, base::e));
        row.expect("F_AND", value(cell, base::f));
        row.expect("G_AND", value(cell, base::g));
        row.expect("X", value(cell, base::x));
        row.expect("Y", value(cell, base::y));
        // The step leaves no Z, so it is formed here as X xor Y: 7 and 6 would give 1.
        quorrel::logic(cell, base::z, base::x, base::y, quorrel::logic_xor);
        row.expect("Z", value(cell, base::z));
    }
    check.expect_every_field_used();
}

// Key, prelude, standard constants, the message's blocks and the coda, as
// tests 4 and 5 run them.
void expect_authentication(Check& check)
{
    Row& row = check.only_row();
    Cells cell{};
    quorrel::set_word(cell, base::j, row.word("J"));
    quorrel::set_word(cell, base::k, row.word("K"));
    Session session("\n");  // the standard constants
    // Without the trace the prelude takes its pattern from the key pair and asks for none, which
    // leaves the session's single reply to setabcd.
    quorrel::prelude(cell, session.console, quorrel::pair::j_k, quorrel::Trace::off);
    const std::pair<const char*, quorrel::Base> results[] = {{"X0", base::x0}, {"Y0", base::y0}, {"V0", base::v0},
                                                             {"W", base::w},   {"S", base::s},   {"T", base::t}};
    for (const auto& [name, at] : results)
        if (row.has(name)) row.expect(name, value(cell, at));

    // The main loop changes x, y and v, so it starts from copies of the prelude's results. W needs
    // no copy, since the loop reads it from w directly.
    quorrel::copyword(cell, base::x, base::x0);
    quorrel::copyword(cell, base::y, base::y0);
    quorrel::copyword(cell, base::v, base::v0);
    quorrel::setabcd(cell, session.console);
    int n = 0;
    for (const Word m : message_blocks(row)) {
        // Only m is loaded anew for each block; x, y and v carry the state from one block to the
        // next.
        quorrel::set_word(cell, base::m, m);
        quorrel::mainloop(cell, session.console, quorrel::Trace::off);
        // The count goes up here and is reused for Y, so the first block gives X1 and Y1; swapping
        // the two lines would misname the fields.
        row.expect(numbered("X", ++n), value(cell, base::x));
        row.expect(numbered("Y", n), value(cell, base::y));
    }
    // The coda runs S and then T through the same step as two further blocks, continuing from the
    // state after the last block. It needs the cells s and t just as the prelude left them.
    quorrel::copyword(cell, base::m, base::s);
    quorrel::mainloop(cell, session.console, quorrel::Trace::off);
    row.expect("X_S", value(cell, base::x));
    row.expect("Y_S", value(cell, base::y));
    quorrel::copyword(cell, base::m, base::t);
    quorrel::mainloop(cell, session.console, quorrel::Trace::off);
    row.expect("X_T", value(cell, base::x));
    row.expect("Y_T", value(cell, base::y));
    quorrel::logic(cell, base::z, base::x, base::y, quorrel::logic_xor);
    row.expect("Z", value(cell, base::z));
    check.expect_every_field_used();
}

TEST(QuorrelConformance, Table5WholeMessage)
{
    Check check(5, "quorrel procedures", byte_groups);
    expect_authentication(check);
}

TEST(QuorrelConformance, Table6RepeatedBlocks)
{
    Check check(6, "quorrel procedures", byte_groups);
    // The same run serves both tables, as it depends on the fields of the record and not on the
    // table's number.
    expect_authentication(check);
}

}  // namespace

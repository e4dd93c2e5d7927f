/*
 * Carries out the prelude, the main step and the entry of their words on the cell store, and
 * prints the results as labelled lines. The prelude conditions the key, may take a typed pattern,
 * then schedules the key, gathering the values to print in one PreludeValues. A step works on the
 * words already in the cells, so setabcd or inmain has to supply the constants first, and the X
 * and Y it leaves there are the input of the next step.
 */
#include "quorrel/algorithm.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "quorrel/cells.h"
#include "quorrel/procedures.h"
#include "quorrel/word_entry.h"

namespace quorrel {

namespace {

// The standard constants, from the top byte of D down to the low byte of A.
constexpr std::string_view standard_abcd = "7DFEFBFFBFEF7FDF0080402102040801";

// A word printed on a line of its own, marked as the value of that name.
void marked_word(Console& console, std::string_view name, std::string_view label, const WordCells& word)
{
    // The mark goes first: it flushes earlier text, so a listener gets the name after all previous
    // output and before the line it belongs to.
    console.mark(name);
    outword(console, label, word);
}

// keyed: J1 and K1 come from the key's conditioning (not typed as they are).
void print_schedule(const PreludeValues& v, Console& console, bool keyed)
{
    console.print("PAT=");
    console.print_number(v.p_plus_one[0]);
    console.end_line();
    marked_word(console, "Q", "Q=", v.q);
    if (keyed) {
        marked_word(console, "J1", "J1=", v.j1);
        marked_word(console, "K1", "K1=", v.k1);
    } else {
        outword(console, "J1=", v.j1);
        outword(console, "K1=", v.k1);
    }
    marked_word(console, "H4", "H4=", v.h4);
    marked_word(console, "H6", "H6=", v.h6);
    marked_word(console, "H8", "H8=", v.h8);
    // The mark and the label differ here: a listener is given H0 while the line shows HD=.
    marked_word(console, "H0", "HD=", v.hd);
    marked_word(console, "H5", "H5=", v.h5);
    marked_word(console, "H7", "H7=", v.h7);
    marked_word(console, "H9", "H9=", v.h9);
    marked_word(console, "X0", "X0=", v.x0);
    marked_word(console, "Y0", "Y0=", v.y0);
    marked_word(console, "PAT_X0Y0", "PAT=", v.pat_x0y0);
    marked_word(console, "V0", "V0=", v.v0);
    marked_word(console, "W", "W=", v.w);
    marked_word(console, "PAT_V0W", "PAT=", v.pat_v0w);
    marked_word(console, "S", "S=", v.s);
    marked_word(console, "T", "T=", v.t);
    marked_word(console, "PAT_ST", "PAT=", v.pat_st);
}

// F= and G= each appear three times, so the marks, such as F_ADD, F_OR and F_AND, are what tells
// those lines apart.
void print_step(const StepValues& s, Console& console)
{
    marked_word(console, "V_CYC", "V=", s.v_cyc);
    marked_word(console, "E", "E=", s.e);
    marked_word(console, "X_XOR_M", "X=", s.x_xor_m);
    marked_word(console, "Y_XOR_M", "Y=", s.y_xor_m);
    marked_word(console, "F_ADD", "F=", s.f_add);
    marked_word(console, "G_ADD", "G=", s.g_add);
    marked_word(console, "F_OR", "F=", s.f_or);
    marked_word(console, "G_OR", "G=", s.g_or);
    marked_word(console, "F_AND", "F=", s.f_and);
    marked_word(console, "G_AND", "G=", s.g_and);
}

}  // namespace

PreludeValues prelude(Cells& cell, Console& console, Base keys, Trace trace)
{
    PreludeValues v;
    condition_key(cell, keys, v);
    const bool keyed = trace == Trace::off;  // traced, the prelude takes J1, K1 and P as typed
    if (keyed) console.mark("P");
    // Shown before the PAT question, so that the operator sees this pattern before typing one.
    outword(console, "PAT=", v.pattern);
    std::optional<std::int32_t> typed_pattern;
    // Enter alone reads as 0, which still counts as a typed pattern; the optional is empty only in
    // an untraced prelude.
    if (trace == Trace::on) typed_pattern = console.read_number32("PAT? ");
    key_schedule(cell, keys, typed_pattern, v);
    print_schedule(v, console, keyed);
    return v;
}

namespace {

// marked: the X and Y lines are marked as those of the step's last two
// results (the step is reported; a mark no report takes would go to the
// next one).
void print_time_and_xy(const Cells& cell, Console& console, StartReading start, bool marked)
{
    console.print("Time inside main=");
    console.print_masked(elapsed_seconds(start, console.read_clock()), "##.###");
    console.end_line();
    if (marked) console.mark("X_MUL1");
    outword(cell, console, "X=", base::x);
    if (marked) console.mark("Y_MUL2A");
    outword(cell, console, "Y=", base::y);
}

}  // namespace

void mainloop(Cells& cell, Console& console, Trace trace)
{
    if (trace == Trace::on) {
        traced_mainloop(cell, console);
        return;
    }
    const StartReading start = start_reading(console.read_clock());
    run_untraced_step(cell);
    print_time_and_xy(cell, console, start, false);
}

StepValues untraced_mainloop_kept(Cells& cell, Console& console)
{
    const StartReading start = start_reading(console.read_clock());
    const StepValues s = run_step(cell);
    print_time_and_xy(cell, console, start, true);
    return s;
}

StepValues traced_mainloop(Cells& cell, Console& console)
{
    const StartReading start = start_reading(console.read_clock());
    const StepValues s = run_step(cell);
    // These lines are printed before the clock is read again, so the time shown includes the
    // printing, unlike in untraced_mainloop_kept.
    print_step(s, console);
    print_time_and_xy(cell, console, start, true);
    return s;
}

void setabcd(Cells& cell, Console& console)
{
    // Relies on A, B, C and D lying in 16 consecutive cells, A lowest. For i = 15 the pair at 0,
    // "7D", goes to the top cell of D; for i = 12 the pair at 6, "FF", goes to its lowest; for i =
    // 0 the pair at 30, "01", goes to the lowest cell of A.
    for (int i = 15; i >= 0; --i) {
        const auto pair_at = static_cast<std::size_t>(2 * (15 - i));
        at(cell, base::a + i) = hexval(standard_abcd.substr(pair_at, 2));
    }
    // The standard set is stored already, so a reply of 0 or Enter keeps it. Any other number, not
    // just 1, asks for all four words.
    if (console.read_number16("PRESS 1 FOR SPECIAL ABCD ELSE RET FOR STANDARD SET") != 0) {
        inword(cell, console, "A", base::a);
        inword(cell, console, "B", base::b);
        inword(cell, console, "C", base::c);
        inword(cell, console, "D", base::d);
    }
}

// Asks for the nine words a step works from, so a step can run without a prelude before it.
void inmain(Cells& cell, Console& console)
{
    inword(cell, console, "A", base::a);
    inword(cell, console, "B", base::b);
    inword(cell, console, "C", base::c);
    inword(cell, console, "D", base::d);
    inword(cell, console, "V", base::v);
    inword(cell, console, "W", base::w);
    inword(cell, console, "X", base::x);
    inword(cell, console, "Y", base::y);
    inword(cell, console, "M", base::m);
}

}  // namespace quorrel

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

void print_schedule(const PreludeValues& v, Console& console)
{
    console.print("PAT=");
    console.print_number(v.p_plus_one[0]);
    console.end_line();
    outword(console, "Q=", v.q);
    outword(console, "J1=", v.j1);
    outword(console, "K1=", v.k1);
    outword(console, "H4=", v.h4);
    outword(console, "H6=", v.h6);
    outword(console, "H8=", v.h8);
    outword(console, "HD=", v.hd);
    outword(console, "H5=", v.h5);
    outword(console, "H7=", v.h7);
    outword(console, "H9=", v.h9);
    outword(console, "X0=", v.x0);
    outword(console, "Y0=", v.y0);
    outword(console, "PAT=", v.pat_x0y0);
    outword(console, "V0=", v.v0);
    outword(console, "W=", v.w);
    outword(console, "PAT=", v.pat_v0w);
    outword(console, "S=", v.s);
    outword(console, "T=", v.t);
    outword(console, "PAT=", v.pat_st);
}

void print_step(const StepValues& s, Console& console)
{
    outword(console, "V=", s.v_cyc);
    outword(console, "E=", s.e);
    outword(console, "X=", s.x_xor_m);
    outword(console, "Y=", s.y_xor_m);
    outword(console, "F=", s.f_add);
    outword(console, "G=", s.g_add);
    outword(console, "F=", s.f_or);
    outword(console, "G=", s.g_or);
    outword(console, "F=", s.f_and);
    outword(console, "G=", s.g_and);
}

}  // namespace

PreludeValues prelude(Cells& cell, Console& console, Base keys, Trace trace)
{
    PreludeValues v;
    condition_key(cell, keys, v);
    outword(console, "PAT=", v.pattern);
    std::optional<std::int32_t> typed_pattern;
    if (trace == Trace::on) typed_pattern = console.read_number32("PAT? ");
    key_schedule(cell, keys, typed_pattern, v);
    print_schedule(v, console);
    return v;
}

namespace {

void print_time_and_xy(const Cells& cell, Console& console, StartReading start)
{
    console.print("Time inside main=");
    console.print_masked(elapsed_seconds(start, console.read_clock()), "##.###");
    console.end_line();
    outword(cell, console, "X=", base::x);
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
    print_time_and_xy(cell, console, start);
}

StepValues untraced_mainloop_kept(Cells& cell, Console& console)
{
    const StartReading start = start_reading(console.read_clock());
    const StepValues s = run_step(cell);
    print_time_and_xy(cell, console, start);
    return s;
}

StepValues traced_mainloop(Cells& cell, Console& console)
{
    const StartReading start = start_reading(console.read_clock());
    const StepValues s = run_step(cell);
    print_step(s, console);
    print_time_and_xy(cell, console, start);
    return s;
}

void setabcd(Cells& cell, Console& console)
{
    for (int i = 15; i >= 0; --i) {
        const auto pair_at = static_cast<std::size_t>(2 * (15 - i));
        at(cell, base::a + i) = hexval(standard_abcd.substr(pair_at, 2));
    }
    if (console.read_number16("PRESS 1 FOR SPECIAL ABCD ELSE RET FOR STANDARD SET") != 0) {
        inword(cell, console, "A", base::a);
        inword(cell, console, "B", base::b);
        inword(cell, console, "C", base::c);
        inword(cell, console, "D", base::d);
    }
}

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

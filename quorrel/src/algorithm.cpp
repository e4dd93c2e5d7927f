#include "quorrel/algorithm.h"

#include <string_view>

#include "quorrel/cells.h"
#include "quorrel/procedures.h"
#include "quorrel/word_entry.h"

namespace quorrel {

namespace {

// The prelude's powers in the work words, named power and modulus: _m1 by
// mul1 (modulo 2^32-1), _m2 by mul2 (modulo 2^32-2). The powers of K1 take
// the cells of those of J1 once H4, H6 and H8 are made.
constexpr Base j1_pow2_m1 = base::work, j1_pow4_m1 = base::work + 4;
constexpr Base j1_pow6_m1 = base::work + 8, j1_pow8_m1 = base::work + 12;
constexpr Base j1_pow2_m2 = base::work + 16, j1_pow4_m2 = base::work + 20;
constexpr Base j1_pow6_m2 = base::work + 24, j1_pow8_m2 = base::work + 28;
constexpr Base k1_pow2_m1 = base::work, k1_pow4_m1 = base::work + 4;
constexpr Base k1_pow5_m1 = base::work + 8, k1_pow7_m1 = base::work + 12;
constexpr Base k1_pow9_m1 = base::work + 16;
constexpr Base k1_pow2_m2 = base::work + 20, k1_pow4_m2 = base::work + 24;
constexpr Base k1_pow5_m2 = base::work + 28, k1_pow7_m2 = base::work + 32;
constexpr Base k1_pow9_m2 = base::work + 36;

// The standard constants, from the top byte of D down to the low byte of A.
constexpr std::string_view standard_abcd = "7DFEFBFFBFEF7FDF0080402102040801";

}  // namespace

void prelude(Cells& cell, Console& console, Base keys, Trace trace)
{
    byt(cell, pair::j1_k1, keys);
    outword(cell, console, "PAT=", base::pat);
    if (trace == Trace::on) {
        at(cell, base::pat) = console.read_number32("PAT? ");
        for (int k = 1; k < 4; ++k) at(cell, base::pat + k) = 0;
    }
    // A typed 2147483647 wraps to -2147483648 here, and the square below is
    // then taken modulo 2^32: Q = (P + 1)^2 mod 2^32 for every typed P.
    at(cell, base::pat) = wrapping_add(at(cell, base::pat), 1);
    console.print("PAT=");
    console.print_number(at(cell, base::pat));
    console.end_line();
    mul1(cell, base::q, base::pat, base::pat);
    outword(cell, console, "Q=", base::q);

    if (trace == Trace::on) {
        for (int k = 0; k < 8; ++k) at(cell, pair::j1_k1 + k) = at(cell, keys + k);
    }
    outword(cell, console, "J1=", base::j1);
    outword(cell, console, "K1=", base::k1);

    // Powers of J1, then H4, H6 and H8.
    mul1(cell, j1_pow2_m1, base::j1, base::j1);
    mul2(cell, j1_pow2_m2, base::j1, base::j1);
    mul1(cell, j1_pow4_m1, j1_pow2_m1, j1_pow2_m1);
    mul2(cell, j1_pow4_m2, j1_pow2_m2, j1_pow2_m2);
    mul1(cell, j1_pow6_m1, j1_pow2_m1, j1_pow4_m1);
    mul2(cell, j1_pow6_m2, j1_pow2_m2, j1_pow4_m2);
    mul1(cell, j1_pow8_m1, j1_pow2_m1, j1_pow6_m1);
    mul2(cell, j1_pow8_m2, j1_pow2_m2, j1_pow6_m2);
    logic(cell, base::h4, j1_pow4_m1, j1_pow4_m2, logic_xor);
    logic(cell, base::h6, j1_pow6_m1, j1_pow6_m2, logic_xor);
    logic(cell, base::h8, j1_pow8_m1, j1_pow8_m2, logic_xor);
    outword(cell, console, "H4=", base::h4);
    outword(cell, console, "H6=", base::h6);
    outword(cell, console, "H8=", base::h8);

    // Powers of K1, then HD, H5, H7 and H9.
    mul1(cell, k1_pow2_m1, base::k1, base::k1);
    mul2(cell, k1_pow2_m2, base::k1, base::k1);
    mul1(cell, k1_pow4_m1, k1_pow2_m1, k1_pow2_m1);
    mul2(cell, k1_pow4_m2, k1_pow2_m2, k1_pow2_m2);
    mul1(cell, k1_pow5_m1, base::k1, k1_pow4_m1);
    mul2(cell, k1_pow5_m2, base::k1, k1_pow4_m2);
    mul1(cell, k1_pow7_m1, k1_pow2_m1, k1_pow5_m1);
    mul2(cell, k1_pow7_m2, k1_pow2_m2, k1_pow5_m2);
    mul1(cell, k1_pow9_m1, k1_pow2_m1, k1_pow7_m1);
    mul2(cell, k1_pow9_m2, k1_pow2_m2, k1_pow7_m2);
    logic(cell, base::hd, k1_pow5_m1, k1_pow5_m2, logic_xor);
    mul2(cell, base::h5, base::hd, base::q);
    logic(cell, base::h7, k1_pow7_m1, k1_pow7_m2, logic_xor);
    logic(cell, base::h9, k1_pow9_m1, k1_pow9_m2, logic_xor);
    outword(cell, console, "HD=", base::hd);
    outword(cell, console, "H5=", base::h5);
    outword(cell, console, "H7=", base::h7);
    outword(cell, console, "H9=", base::h9);

    byt(cell, pair::x0_y0, pair::h4_h5);
    outword(cell, console, "X0=", base::x0);
    outword(cell, console, "Y0=", base::y0);
    outword(cell, console, "PAT=", base::pat);
    byt(cell, pair::v0_w, pair::h6_h7);
    outword(cell, console, "V0=", base::v0);
    outword(cell, console, "W=", base::w);
    outword(cell, console, "PAT=", base::pat);
    byt(cell, pair::s_t, pair::h8_h9);
    outword(cell, console, "S=", base::s);
    outword(cell, console, "T=", base::t);
    outword(cell, console, "PAT=", base::pat);
}

void mainloop(Cells& cell, Console& console, Trace trace)
{
    const bool traced = trace == Trace::on;
    const StartReading start = start_reading(console.read_clock());
    cyc(cell, base::v);
    logic(cell, base::e, base::v, base::w, logic_xor);
    if (traced) {
        outword(cell, console, "V=", base::v);
        outword(cell, console, "E=", base::e);
    }
    logic(cell, base::x, base::x, base::m, logic_xor);
    logic(cell, base::y, base::y, base::m, logic_xor);
    if (traced) {
        outword(cell, console, "X=", base::x);
        outword(cell, console, "Y=", base::y);
    }
    add32(cell, base::f, base::e, base::y);
    add32(cell, base::g, base::e, base::x);
    if (traced) {
        outword(cell, console, "F=", base::f);
        outword(cell, console, "G=", base::g);
    }
    logic(cell, base::f, base::f, base::a, logic_or);
    logic(cell, base::g, base::g, base::b, logic_or);
    if (traced) {
        outword(cell, console, "F=", base::f);
        outword(cell, console, "G=", base::g);
    }
    logic(cell, base::f, base::f, base::c, logic_and);
    logic(cell, base::g, base::g, base::d, logic_and);
    if (traced) {
        outword(cell, console, "F=", base::f);
        outword(cell, console, "G=", base::g);
    }
    mul1(cell, base::x, base::x, base::f);
    mul2a(cell, base::y, base::y, base::g);

    console.print("Time inside main=");
    console.print_masked(elapsed_seconds(start, console.read_clock()), "##.###");
    console.end_line();
    outword(cell, console, "X=", base::x);
    outword(cell, console, "Y=", base::y);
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

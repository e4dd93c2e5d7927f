// The cell store: every word of the program as four byte cells, least
// significant byte first, at a fixed base index. Pure operations on it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorrel {

inline constexpr int cell_count = 160;
using Cells = std::array<std::int32_t, cell_count>;

// Wrapping conversions between cell values and fixed-width integers, done
// in unsigned arithmetic so that no signed overflow can occur.

// The lower 16 bits of v as a signed integer (two's complement).
constexpr std::int16_t to_int16(std::int64_t v)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(v)));
}

// a + b modulo 2^32.
constexpr std::int32_t wrapping_add(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// a * b modulo 2^32.
constexpr std::int32_t wrapping_mul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// A word is named by the index of its least significant cell (namespace
// base). A pair of words lies as its second word with the first 4 cells
// above; it is passed as the base of its second word, under a name that
// says both words, first then second (namespace pair).
using Base = int;

namespace base {
inline constexpr Base l = 0;  // lower word of the last product
inline constexpr Base u = 4;  // upper word of the last product
inline constexpr Base y = 8;
inline constexpr Base x = 12;      // 4 above Y: pair::x_y
inline constexpr Base carry = 16;  // carry of the last add32
inline constexpr Base res = 20;    // result word of test 1
inline constexpr Base k1 = 24;     // pair::k1_res
inline constexpr Base j1 = 28;     // pair::j1_k1
inline constexpr Base pat = 32;    // pattern of the last byt
inline constexpr Base q = 36;
inline constexpr Base work = 40;  // prelude work words, 40 to 76
inline constexpr Base v = 40;     // main-loop words share the work cells
inline constexpr Base e = 44;
inline constexpr Base f = 48;
inline constexpr Base g = 52;
inline constexpr Base z = 56;
inline constexpr Base h5 = 80;  // pair::h4_h5
inline constexpr Base h4 = 84;
inline constexpr Base h7 = 88;  // pair::h6_h7
inline constexpr Base h6 = 92;
inline constexpr Base h9 = 96;  // pair::h8_h9
inline constexpr Base h8 = 100;
inline constexpr Base hd = 104;
inline constexpr Base y0 = 108;  // pair::x0_y0
inline constexpr Base x0 = 112;
inline constexpr Base w = 116;  // pair::v0_w
inline constexpr Base v0 = 120;
inline constexpr Base t = 124;  // pair::s_t
inline constexpr Base s = 128;
inline constexpr Base a = 132;  // A to D: 16 consecutive cells
inline constexpr Base b = 136;
inline constexpr Base c = 140;
inline constexpr Base d = 144;
inline constexpr Base m = 148;
inline constexpr Base k = 152;  // pair::j_k
inline constexpr Base j = 156;
}  // namespace base

namespace pair {
inline constexpr Base u_l = base::l;  // the last product, upper word first
inline constexpr Base x_y = base::y;
inline constexpr Base k1_res = base::res;  // shown as "BYT=" in test 1
inline constexpr Base j1_k1 = base::k1;
inline constexpr Base h4_h5 = base::h5;
inline constexpr Base h6_h7 = base::h7;
inline constexpr Base h8_h9 = base::h9;
inline constexpr Base x0_y0 = base::y0;
inline constexpr Base v0_w = base::w;
inline constexpr Base s_t = base::t;
inline constexpr Base j_k = base::k;
}  // namespace pair

// The cell at index i; every access to the store goes through here.
inline std::int32_t& at(Cells& cells, Base i) { return cells[static_cast<std::size_t>(i)]; }
inline std::int32_t at(const Cells& cells, Base i) { return cells[static_cast<std::size_t>(i)]; }

// The value of a text of "hexadecimal digits", kept to 16 bits. Every
// character counts: its code minus 48, less 7 more above 9, so "0"-"9" and
// "A"-"F" have their usual values and any other character some other value
// (a blank -16, "a" 42). Character codes are taken as unsigned bytes.
std::int16_t hexval(std::string_view text);

// Sets the four cells of word w from a reply: padded in front with "0" to
// eight characters, then each pair of characters, most significant first,
// through hexval. Characters after the eighth are ignored.
void fill_word_from_reply(Cells& cells, Base w, std::string_view reply);

// The group that shows one cell: a "0" if the cell is below 16 (negative
// ones too), its value in upper-case hexadecimal, and a blank.
std::string cell_group(std::int32_t value);

// The groups of n cells from base w up, most significant cell first.
std::string format_cells(const Cells& cells, Base w, int n);

// One cell in upper-case hexadecimal without leading zeros. Cells from
// -32768 to -1 show as their 16-bit two's complement. Cells outside
// -32768..65535 cannot come from typed words; those above show in plain
// hexadecimal and those below as their 32-bit two's complement.
std::string cell_hex(std::int32_t value);

void copyword(Cells& cells, Base dst, Base src);

// The four cells of one word as they stand, least significant first: a
// value kept apart from the store.
using WordCells = std::array<std::int32_t, 4>;
inline WordCells word_cells(const Cells& cells, Base w)
{
    return {at(cells, w), at(cells, w + 1), at(cells, w + 2), at(cells, w + 3)};
}

// The word's value when every cell holds 0 to 255 (a well-formed word).
std::uint32_t word_value(const Cells& cells, Base w);
void set_word(Cells& cells, Base w, std::uint32_t value);
// The same for a word kept apart: the cells taken as base-256 digits, least
// significant first, modulo 2^32.
std::uint32_t word_value(const WordCells& word);

}  // namespace quorrel

/*
 * Does the 32-bit arithmetic of the algorithm on words of four cells, low byte first, all inside
 * one shared cell array. The multiplications build a 64-bit product in u and l with mul32, then
 * fold it into one word with add32. Every add32 overwrites the carry word, so a carry has to be
 * used or kept before the next addition. The multiplications also overwrite u and l, and byt
 * leaves its pattern in pat.
 */
#include "quorrel/procedures.h"

#include <cstddef>

#include "quorrel/cells.h"

namespace quorrel {

namespace {

void set_small_word(Cells& cell, Base w, std::int32_t low)
{
    at(cell, w) = low;
    at(cell, w + 1) = 0;
    at(cell, w + 2) = 0;
    at(cell, w + 3) = 0;
}

}  // namespace

// r may be the same word as a or b, as each cell is read before it is written. The carry word is
// written last, so it can itself be an addend.
void add32(Cells& cell, Base r, Base a, Base b)
{
    std::int32_t c = 0;
    for (int k = 0; k < 4; ++k) {
        const std::int16_t t = to_int16(static_cast<std::int64_t>(at(cell, a + k)) + at(cell, b + k) + c);
        // Division rounds toward zero while the mask wraps: t = 300 gives carry 1 and cell 44, t =
        // -1 gives carry 0 and cell 255.
        c = t / 256;
        at(cell, r + k) = static_cast<std::uint16_t>(t) & 0xFF;
    }
    set_small_word(cell, base::carry, c);
}

// The product grows in cells 0 to 7, which are cleared first, so neither factor may lie there.
// With byte cells a column sums to at most 4 * 255 * 255 = 260100 before the carry pass.
void mul32(Cells& cell, Base a, Base b)
{
    for (Base k = base::l; k < base::u + 4; ++k) at(cell, k) = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            at(cell, i + j) = wrapping_add(at(cell, i + j), wrapping_mul(at(cell, a + i), at(cell, b + j)));

    // Carry pass; >> on a negative number rounds down.
    std::int64_t c = 0;
    for (int k = 0; k < 8; ++k) {
        const std::int64_t t = at(cell, k) + c;
        c = t >> 8;
        at(cell, k) = static_cast<std::int32_t>(t & 0xFF);
    }
}

void mul1(Cells& cell, Base r, Base a, Base b, Mul1Cells* kept)
{
    mul32(cell, a, b);
    if (kept) kept->u = word_cells(cell, base::u), kept->l = word_cells(cell, base::l);
    add32(cell, r, base::u, base::l);
    if (kept) kept->s = word_cells(cell, r), kept->car = word_cells(cell, base::carry);
    add32(cell, r, r, base::carry);  // 2^32 = 1 (mod 2^32-1)
}

void mul2(Cells& cell, Base r, Base a, Base b, Mul2Cells* kept)
{
    mul32(cell, a, b);
    if (kept) kept->u = word_cells(cell, base::u), kept->l = word_cells(cell, base::l);
    add32(cell, r, base::u, base::u);
    if (kept) kept->d = word_cells(cell, r), kept->car1 = word_cells(cell, base::carry);
    add32(cell, base::u, base::carry, base::carry);  // 2 for the bit lost
    // With byte cells in a and b, u is at most FFFFFFFE, so doubling with a carry leaves at most
    // FFFFFFFC and adding 2 cannot overflow.
    add32(cell, r, r, base::u);
    if (kept) kept->f = word_cells(cell, r);
    add32(cell, r, r, base::l);
    if (kept) kept->s = word_cells(cell, r), kept->car2 = word_cells(cell, base::carry);
    add32(cell, base::u, base::carry, base::carry);  // 2^32 = 2 (mod 2^32-2)
    add32(cell, r, r, base::u);
}

// The carry of the doubling is not folded in, so this reduction fits products whose u is below
// 80000000.
void mul2a(Cells& cell, Base r, Base a, Base b, Mul2aCells* kept)
{
    mul32(cell, a, b);
    if (kept) kept->u = word_cells(cell, base::u), kept->l = word_cells(cell, base::l);
    add32(cell, r, base::u, base::u);
    if (kept) kept->d = word_cells(cell, r);
    add32(cell, r, r, base::l);
    if (kept) kept->s = word_cells(cell, r), kept->car = word_cells(cell, base::carry);
    add32(cell, base::u, base::carry, base::carry);
    add32(cell, r, r, base::u);
}

// Works from the high byte down, and p gains one bit per byte. Leading bytes 00 FF give p = 1 and
// cell 1, then p = 3 and cell 255 - 3 = 252.
void byt(Cells& cell, Base dst, Base src)
{
    std::int32_t p = 0;
    for (int i = 7; i >= 0; --i) {
        p = 2 * p;
        const std::int32_t byte = at(cell, src + i);
        at(cell, dst + i) = byte;
        if (byte == 0) {
            p = p + 1;
            at(cell, dst + i) = p;
        } else if (byte == 255) {
            p = p + 1;
            at(cell, dst + i) = 255 - p;
        }
    }
    set_small_word(cell, base::pat, p);
}

BytCells byt_kept(Cells& cell, Base dst, Base src)
{
    BytCells kept;
    // The source is copied before byt runs, because dst may be the same words; both copies are
    // high byte first.
    for (int i = 0; i < 8; ++i) kept.bytes[static_cast<std::size_t>(i)] = at(cell, src + 7 - i);
    byt(cell, dst, src);
    for (int i = 0; i < 8; ++i) kept.conditioned[static_cast<std::size_t>(i)] = at(cell, dst + 7 - i);
    kept.pat = at(cell, base::pat);
    return kept;
}

void logic(Cells& cell, Base r, Base a, Base b, int code)
{
    if (code < logic_or || code > logic_xor) return;
    for (int k = 0; k < 4; ++k) {
        const int x = to_int16(at(cell, a + k));
        const int y = to_int16(at(cell, b + k));
        const int combined = code == logic_or ? (x | y) : code == logic_and ? (x & y) : (x ^ y);
        at(cell, r + k) = combined;
    }
}

// Rotates left by one: doubling 80000001 leaves 00000002 and carry 1, and adding the carry gives
// 00000003.
void cyc(Cells& cell, Base w)
{
    add32(cell, w, w, w);
    add32(cell, w, w, base::carry);
}

}  // namespace quorrel

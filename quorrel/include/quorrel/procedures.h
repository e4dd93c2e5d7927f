// The algorithm's operations on words of the cell store, computed byte by
// byte. Words are passed as bases, the result first; a result may be one of
// the operands. Besides their result they leave the fixed words l, u, carry
// and PAT as noted.
#pragma once

#include <array>
#include <cstdint>

#include "quorrel/cells.h"

namespace quorrel {

// r = a + b modulo 2^32, by byte columns. carry = the carry out of the top
// column (cell 16; cells 17 to 19 cleared). Each column sum is taken as a
// 16-bit two's-complement integer, which changes nothing for well-formed
// words: its carry is the sum divided by 256 rounded toward zero, its cell
// the sum's low 8 bits.
void add32(Cells& cell, Base r, Base a, Base b);

// u:l = a * b, by a schoolbook product of bytes and one carry pass. Neither
// operand may be l or u (cells 0 to 7 are cleared first). The column sums
// wrap modulo 2^32, which they reach only for cells far outside 0 to 255;
// the carry pass rounds down, so every cell of u:l ends in 0 to 255, and
// its last carry is dropped.
void mul32(Cells& cell, Base a, Base b);

// The words a product makes on its way, each as its cells when it was made:
// u:l the full product, then the folds with their carries (0 or 1).
struct Mul1Cells {
    WordCells u{}, l{}, s{}, car{};
};
struct Mul2Cells {
    WordCells u{}, l{}, d{}, car1{}, f{}, s{}, car2{};
};
struct Mul2aCells {
    WordCells u{}, l{}, d{}, s{}, car{};
};

// r = a * b folded modulo 2^32-1. Leaves the product in u:l, carry 0. With
// `kept`, also keeps its words there.
void mul1(Cells& cell, Base r, Base a, Base b, Mul1Cells* kept = nullptr);

// r = a * b folded modulo 2^32-2. Leaves l the lower word of the product,
// u 0 or 2 (twice the carry of the last fold), carry 0.
void mul2(Cells& cell, Base r, Base a, Base b, Mul2Cells* kept = nullptr);

// As mul2 without the correction for the bit lost in doubling the upper
// word. Leaves l, u and carry as mul2 does.
void mul2a(Cells& cell, Base r, Base a, Base b, Mul2aCells* kept = nullptr);

// The pair dst = the pair src (both named in namespace pair) with every 0
// or 255 cell replaced from the running pattern; PAT = the pattern (cell 32,
// cells 33 to 35 cleared). The cells are taken from the top cell of the
// first word down to the low cell of the second. dst may equal src.
void byt(Cells& cell, Base dst, Base src);

// What a byt took and made, byte 0 the top cell of the first word: the
// eight cells before, the same after, and the pattern.
struct BytCells {
    std::array<std::int32_t, 8> bytes{}, conditioned{};
    std::int32_t pat = 0;
};
BytCells byt_kept(Cells& cell, Base dst, Base src);

// Bitwise codes of logic.
inline constexpr int logic_or = 1;
inline constexpr int logic_and = 2;
inline constexpr int logic_xor = 3;

// r = a OR / AND / XOR b cell by cell, each cell taken as a 16-bit
// two's-complement integer; any other code leaves r unchanged.
void logic(Cells& cell, Base r, Base a, Base b, int code);

// w rotated left by one bit, in place (two add32: carry ends 0).
void cyc(Cells& cell, Base w);

}  // namespace quorrel

// The prelude on the cell store, keeping every value it makes: the key's
// conditioning, then the schedule from the pattern. Neither part prints or
// reads; the program's prelude asks for the pattern between them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "quorrel/cells.h"
#include "quorrel/procedures.h"

namespace quorrel {

// Each word as its four cells when the prelude made it.
struct PreludeValues {
    WordCells j{}, k{};                                     // the key pair given
    WordCells j_conditioned{}, k_conditioned{}, pattern{};  // byt of the key pair
    // The pattern the schedule takes: the conditioning's, or the number
    // typed (in the low cell). Then P + 1, shown as a number, and
    // Q = mul1(P + 1, P + 1).
    WordCells p{}, p_plus_one{}, q{};
    WordCells j1{}, k1{};  // what the powers start from
    // Powers by exponent, by mul1 (modulo 2^32-1) and mul2 (modulo 2^32-2):
    // of J1 the exponents 2, 4, 6, 8, of K1 2, 4, 5, 7, 9; the others 0.
    std::array<WordCells, 10> j1_mul1{}, j1_mul2{}, k1_mul1{}, k1_mul2{};
    // The inner words of each of those products, by the same exponents.
    std::array<Mul1Cells, 10> j1_mul1_kept{}, k1_mul1_kept{};
    std::array<Mul2Cells, 10> j1_mul2_kept{}, k1_mul2_kept{};
    WordCells hd{}, h4{}, h5{}, h6{}, h7{}, h8{}, h9{};
    Mul2Cells h5_kept{};                                  // H5 = mul2(HD, Q)
    WordCells x0{}, y0{}, pat_x0y0{};                     // byt of (H4, H5)
    WordCells v0{}, w{}, pat_v0w{};                       // byt of (H6, H7)
    WordCells s{}, t{}, pat_st{};                         // byt of (H8, H9)
    BytCells key_byt{}, x0y0_byt{}, v0w_byt{}, st_byt{};  // each byt's bytes and pattern
};

// Conditions the key pair named by `keys` (J 4 above K) into (J1, K1) and
// PAT; records the key and the result in v.
void condition_key(Cells& cell, Base keys, PreludeValues& v);

// The schedule after the conditioning: PAT + 1, Q, the powers, H4 to H9 and
// HD, X0, Y0, V0, W, S and T. With a typed pattern (the traced prelude) it
// takes that as PAT and the powers of the key pair itself.
void key_schedule(Cells& cell, Base keys, std::optional<std::int32_t> typed_pattern, PreludeValues& v);

// The whole prelude without a word printed or read.
PreludeValues compute_prelude(Cells& cell, Base keys, std::optional<std::int32_t> typed_pattern);

}  // namespace quorrel

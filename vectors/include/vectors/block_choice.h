// The rules a kind of case draws its key and message by (the table in
// case_kind.h names each kind's): its key halves, the number of its blocks,
// and a block chosen against the state that the steps before it left, so
// that the block's step meets the edge the kind aims at.
#pragma once

#include <cstddef>

#include "maa/state.h"
#include "vectors/authentication.h"
#include "vectors/random_source.h"

namespace vectors {

struct KeyHalves {
    Word j = 0, k = 0;
};

using KeyRule = KeyHalves (*)(RandomSource& random);
using LengthRule = std::size_t (*)(RandomSource& random, std::size_t min, std::size_t max);
using BlockAim = Word (*)(const maa::State& before, RandomSource& random);

// Key rules. J and K uniform words.
KeyHalves uniform_key(RandomSource& random);
// Every byte 00, FF, 01, FE or uniform; one key in eight only 00 and FF,
// for the conditioning of the key, its pattern and Q.
KeyHalves conditioned_key(RandomSource& random);

// The length rule: from min to max blocks (1 <= min <= max): about half the
// messages of 1 to 4 blocks, a quarter of 5 to 16, an eighth of 17 to 64, a
// sixteenth of 65 to 255 and a sixteenth of exactly 256 (each class cut to
// min..max; a class with nothing left there gives a uniform count).
std::size_t block_count(RandomSource& random, std::size_t min, std::size_t max);

// Block aims, each a block for the step on `st` (the state after the
// prelude and the blocks so far).
// X xor M or Y xor M (the products' operands), or E + (Y xor M) or
// E + (X xor M) (the sums before F and G), is 00000000, 00000001, 7FFFFFFF,
// 80000000, FFFFFFFE or FFFFFFFF.
Word operand_edge_block(const maa::State& st, RandomSource& random);
// G at least 78000000 (D = 7DFEFBFF is its largest) and, of 64 such, the
// upper word of (Y xor M) * G in MUL2A as high as the state lets it come.
Word g_near_top_block(const maa::State& st, RandomSource& random);
// The folds of both products carry (u + l of MUL1 and 2u + l of MUL2A reach
// 2^32), and the sums before F and G as well where one of 64 blocks does.
Word carries_block(const maa::State& st, RandomSource& random);

}  // namespace vectors

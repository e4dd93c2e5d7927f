// A message under a key and every value its authentication gives: the
// prelude's words, V, X and Y after each block, the coda's two steps and Z.
#pragma once

#include <cstdint>
#include <vector>

namespace vectors {

using Word = std::uint32_t;

struct Message {
    Word j = 0, k = 0;         // the key halves
    std::vector<Word> blocks;  // M1 to Mn, at least one
};

struct BlockValues {
    Word v = 0, x = 0, y = 0;  // after the block's main-loop step
};

struct Authentication {
    Word x0 = 0, y0 = 0, v0 = 0, w = 0, s = 0, t = 0;
    std::vector<BlockValues> after_block;  // one for each block, in order
    Word x_s = 0, y_s = 0;                 // after the coda's step on S
    Word x_t = 0, y_t = 0;                 // after the step on T
    Word z = 0;                            // X_T xor Y_T
};

// Computes every value of a message's authentication. Two of them exist: the
// core's on whole words and quorrel's on byte cells.
using Authenticator = Authentication (*)(const Message&);

}  // namespace vectors

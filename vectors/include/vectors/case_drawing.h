// How the generator draws a vector's key and message. The vectors take the
// kinds of case in turn (vector i has kind i mod 5), each drawn to reach the
// values where implementations go wrong:
//  - uniform: key and blocks uniform words, the baseline;
//  - key bytes: every key byte 00, FF, 01, FE or uniform, one key in eight
//    all 00 and FF, for the conditioning of the key, its pattern and Q;
//  - operand edges: half the blocks chosen against the running state so that
//    X xor M or Y xor M (the products' operands), or E + (Y xor M) or
//    E + (X xor M) (the sums before F and G), is 00000000, 00000001,
//    7FFFFFFF, 80000000, FFFFFFFE or FFFFFFFF;
//  - G near 2^31: half the blocks chosen so that G is at least 78000000
//    (D = 7DFEFBFF is its largest) and, of 64 such, the upper word of
//    (Y xor M) * G in MUL2A as high as the state lets it come;
//  - carries: half the blocks chosen so that the folds of both products carry
//    (u + l of MUL1 and 2u + l of MUL2A reach 2^32), and the sums before F
//    and G as well where one of 64 blocks does.
// A message's length is drawn apart from its kind (see block_count).
#pragma once

#include <cstdint>
#include <string_view>

#include "vectors/authentication.h"
#include "vectors/random_source.h"

namespace vectors {

enum class CaseKind { uniform, key_bytes, operand_edges, g_near_top, carries };
inline constexpr std::size_t case_kind_count = 5;

CaseKind kind_of_vector(std::size_t index);  // index from 0
std::string_view kind_name(CaseKind kind);

// The number of blocks, from min to max (1 <= min <= max): about half the
// messages of 1 to 4 blocks, a quarter of 5 to 16, an eighth of 17 to 64, a
// sixteenth of 65 to 255 and a sixteenth of exactly 256 (each class cut to
// min..max; a class with nothing left there gives a uniform count).
std::size_t block_count(RandomSource& random, std::size_t min, std::size_t max);

struct DrawnVector {
    CaseKind kind = CaseKind::uniform;
    Message message;
};

// The vectors of one seed, one after the other.
class VectorDrawer {
public:
    VectorDrawer(std::uint64_t seed, std::size_t min_blocks, std::size_t max_blocks);
    DrawnVector draw(std::size_t index);

private:
    RandomSource random_;
    std::size_t min_blocks_, max_blocks_;
};

}  // namespace vectors

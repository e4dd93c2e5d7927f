// How the generator draws a vector's key and message. The vectors take the
// kinds of case in turn (vector i has kind i mod 5), each drawn to reach the
// values where implementations go wrong. Each kind draws from a random
// stream of its own, made from the seed and the kind's place, so that a new
// kind changes no vector of the others, and the first N vectors of a kind
// are the same whatever the count (generator 2); generator 1, which made
// the shipped vectors, drew every kind from one stream of the seed.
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
#include <vector>

#include "vectors/authentication.h"
#include "vectors/case_kind.h"
#include "vectors/random_source.h"

namespace vectors {

// The number of blocks, from min to max (1 <= min <= max): about half the
// messages of 1 to 4 blocks, a quarter of 5 to 16, an eighth of 17 to 64, a
// sixteenth of 65 to 255 and a sixteenth of exactly 256 (each class cut to
// min..max; a class with nothing left there gives a uniform count).
std::size_t block_count(RandomSource& random, std::size_t min, std::size_t max);

// A key and message of the kind, drawn from the source.
Message draw_message(CaseKind kind, RandomSource& random, std::size_t min_blocks, std::size_t max_blocks);

// The random stream of the thing at `place` (a kind of case, or a group of
// tests after them) for the seed.
RandomSource stream_of(std::uint64_t seed, std::size_t place);

struct DrawnVector {
    CaseKind kind = CaseKind::uniform;
    std::size_t in_kind = 0;  // its place among the vectors of its kind, from 0
    Message message;
};

// The versions of the drawing: 1 took every kind from one stream of the
// seed, 2 gives each kind its own.
inline constexpr int first_generator = 1, latest_generator = 2;

// The vectors of one seed, one after the other.
class VectorDrawer {
public:
    VectorDrawer(std::uint64_t seed, std::size_t min_blocks, std::size_t max_blocks,
                 int generator = latest_generator);
    DrawnVector draw(std::size_t index);

private:
    std::vector<RandomSource> streams_;  // one for generator 1, one a kind for 2
    std::size_t min_blocks_, max_blocks_;
};

}  // namespace vectors

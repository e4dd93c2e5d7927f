// How the generator draws a vector's key and message. The vectors take the
// kinds of case in turn (vector i has the kind i mod the number of kinds
// taken; case_kind.h), each drawn by its kind's rules to reach the values
// where implementations go wrong. Each kind draws from a random stream of
// its own, made from the seed and the kind's place, so that a new kind
// changes no vector of the others, and the first N vectors of a kind are the
// same whatever the count (generator 2); generator 1, which made the shipped
// vectors, drew every kind of its frozen list from one stream of the seed.
// A message's length is drawn apart from its blocks, by the kind's length
// rule; a kind with a block aim chooses half its blocks against the running
// state, the other half uniform.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "vectors/authentication.h"
#include "vectors/case_kind.h"
#include "vectors/random_source.h"

namespace vectors {

// A key and message of the kind, drawn from the source.
Message draw_message(const CaseKind& kind, RandomSource& random, std::size_t min_blocks, std::size_t max_blocks);

// The random stream of the thing at `place` (a kind of case, or a group of
// tests after them) for the seed.
RandomSource stream_of(std::uint64_t seed, std::size_t place);

struct DrawnVector {
    std::size_t place = 0;           // its kind's place in the table
    const CaseKind* kind = nullptr;  // that row
    std::size_t in_kind = 0;         // its place among the vectors of its kind, from 0
    Message message;
};

// The vectors of one seed, one after the other, from the kinds of `table`
// that the generator takes.
class VectorDrawer {
public:
    VectorDrawer(std::uint64_t seed, std::size_t min_blocks, std::size_t max_blocks, int generator = latest_generator,
                 std::span<const CaseKind> table = case_kinds);
    DrawnVector draw(std::size_t index);

private:
    std::span<const CaseKind> table_;
    std::vector<std::size_t> taken_;     // the places of the kinds, in turn
    std::vector<RandomSource> streams_;  // one for generator 1, one a kind taken for 2
    std::size_t min_blocks_, max_blocks_;
};

}  // namespace vectors

// The choice of a message block against the state that the steps before it
// left, so that the block's step meets the edge a kind of case aims at.
#pragma once

#include "maa/state.h"
#include "vectors/authentication.h"
#include "vectors/case_kind.h"
#include "vectors/random_source.h"

namespace vectors {

// A block for the step on `st` (after the prelude and the blocks so far).
Word choose_block(CaseKind kind, const maa::State& st, RandomSource& random);

// A key half for the kind: bytes of 00, FF and their neighbours for key
// bytes, a uniform word otherwise.
Word choose_key_half(CaseKind kind, RandomSource& random, bool all_conditioned);

}  // namespace vectors

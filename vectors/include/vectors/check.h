// Checking a file of vectors written by another implementation: every
// vector recomputed, every value it gives compared.
#pragma once

#include <string>
#include <string_view>

#include "vectors/authentication.h"

namespace vectors {

struct CheckOutcome {
    // One line for each value that differs ("vector 17: V0 is 3A2EF51C,
    // expected 3A2EF51D (line 345)") and for each problem of a malformed
    // record ("line 52: vector 3: ..."), in the order of the file, then the
    // summary line.
    std::string report;
    bool all_held = false;  // every record a vector, and every value held
};

// Vectors are numbered from 1 in the order of their records, malformed ones
// included; a malformed record is reported and passed over, the others are
// still checked.
CheckOutcome check_vectors(std::string_view text, Authenticator authenticate);

}  // namespace vectors

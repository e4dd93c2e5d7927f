// A record read as a vector to check: the key J, K and the message (M1 to
// Mn, or M repeated BLOCKS times as in the table of a repeated block), and
// the values it gives, any of those that a record of maa-vectors generate
// holds (X0, Y0, V0, W, S, T; Vi, Xi, Yi for a block i; X_S, Y_S, X_T, Y_T,
// Z).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_reader.h"
#include "vectors/authentication.h"

namespace vectors {

struct GivenValue {
    int line = 0;
    std::string name;
    Word value = 0;
};

struct VectorRecord {
    std::optional<std::uint64_t> tc_id;  // TCID, the test's id, when given
    Message message;
    std::vector<GivenValue> values;  // in the order of the record
};

// The vector, or every problem that keeps the record from being one: a line
// that is no field, a word that is not one to eight hexadecimal digits, an
// unknown or repeated name, a missing J, K or message, a gap in M1 to Mn, a
// block value past the last block, or no value to check at all.
struct ReadVector {
    std::optional<VectorRecord> vector;
    std::vector<records::LineProblem> problems;
};

// `values_required`: a record that gives no value is malformed (a prompt's
// records give none, and are read with false).
ReadVector read_vector(const records::RecordLines& record, bool values_required = true);

// TCID's value: a whole number in decimal from 1 to 2^64 - 1, without leading zeros.
std::optional<std::uint64_t> test_id_of(std::string_view text);

// The longest message a record may give, in blocks.
inline constexpr std::size_t max_checked_blocks = 1000000;

}  // namespace vectors

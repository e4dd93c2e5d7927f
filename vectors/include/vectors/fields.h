// The fields of a vector's record, named as the published tables name them:
// J, K, M1 to Mn; X0, Y0, V0, W, S, T; Vi, Xi, Yi after block i; X_S, Y_S,
// X_T, Y_T; Z.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vectors/authentication.h"

namespace vectors {

struct Field {
    std::string name;
    Word value = 0;
};

// Which values after the blocks a record gives: X and Y after the last
// block only, or V, X and Y after every block.
enum class Detail { last_block, every_block };

// "X3" for letter 'X' and block 3 (blocks count from 1).
std::string block_field(char letter, std::size_t block);

// J, K and M1 to Mn.
std::vector<Field> message_fields(const Message& message);

// The computed values in the order of a record.
std::vector<Field> value_fields(const Authentication& a, Detail detail);

// The value that value_fields with every block names `name`; nothing for a
// name it does not give, as a block past the last. Costs the same for any
// number of blocks.
std::optional<Word> value_named(const Authentication& a, std::string_view name);

// The first field, in the order of value_fields with every block, whose
// value differs between the two; nothing when all agree.
struct Difference {
    std::string name;
    Word first = 0, second = 0;
};
std::optional<Difference> first_difference(const Authentication& first, const Authentication& second);

}  // namespace vectors

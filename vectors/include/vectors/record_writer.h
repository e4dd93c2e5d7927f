// Writing vectors in the record form of the published tables: one
// "NAME = VALUE" a line, words in eight hexadecimal digits, a blank line
// between records, "#" starting a comment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vectors/fields.h"

namespace vectors {

// The word in eight upper-case hexadecimal digits.
std::string hex8(Word value);

// A blank line, a comment line "# vector N: KIND", the test's id in decimal
// ("TCID = 1000001") when it has one (not 0), then the fields.
void append_record(std::string& out, std::size_t number, std::string_view kind, const std::vector<Field>& fields,
                   std::uint64_t tc_id = 0);

}  // namespace vectors

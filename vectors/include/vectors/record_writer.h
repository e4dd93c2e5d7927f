// Writing vectors in the record form of the published tables: one
// "NAME = VALUE" a line, words in eight hexadecimal digits, a blank line
// between records, "#" starting a comment.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vectors/fields.h"

namespace vectors {

// The word in eight upper-case hexadecimal digits.
std::string hex8(Word value);

// A blank line, a comment line "# vector N: KIND", then the fields.
void append_record(std::string& out, std::size_t number, std::string_view kind, const std::vector<Field>& fields);

}  // namespace vectors

// Writing vectors in the record form of the published tables: one
// "NAME = VALUE" a line, words in eight hexadecimal digits, a blank line
// between records, "#" starting a comment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vectors/authentication.h"
#include "vectors/fields.h"

namespace vectors {

// The word in eight upper-case hexadecimal digits.
std::string hex8(Word value);

// The same eight digits written from `at` on (eight chars, no terminator).
inline void put_hex8(char* at, Word value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    for (int i = 7; i >= 0; --i) {
        at[i] = digits[value & 0xFu];
        value >>= 4;
    }
}

// A blank line, a comment line "# vector N: KIND", the test's id in decimal
// ("TCID = 1000001") when it has one (not 0), then the fields.
void append_record(std::string& out, std::size_t number, std::string_view kind, const std::vector<Field>& fields,
                   std::uint64_t tc_id = 0);

// The record that append_record writes for a message and, unless `values` is
// null (a prompt), the values that value_fields gives in that detail; KIND is
// `kind`, followed by ", tcId N" when `label_tc_id` is set. Written straight
// into `out`, without the fields' names and texts made one by one.
void append_vector_record(std::string& out, std::size_t number, std::string_view kind, bool label_tc_id,
                          std::uint32_t tc_id, const Message& message, const Authentication* values, Detail detail);

}  // namespace vectors

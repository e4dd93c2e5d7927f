// The kinds of case the generator draws, each aimed at values where
// implementations go wrong (see case_drawing.h), with their names.
#pragma once

#include <cstddef>
#include <string_view>

namespace vectors {

// A new kind goes at the end: a kind's place gives its random stream and
// the first test id of its group.
enum class CaseKind { uniform, key_bytes, operand_edges, g_near_top, carries };
inline constexpr std::size_t case_kind_count = 5;

CaseKind kind_of_vector(std::size_t index);  // index from 0: the kinds take turns
std::string_view kind_name(CaseKind kind);   // "key bytes"

}  // namespace vectors

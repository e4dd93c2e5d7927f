/*
 * Deals vector indices out to the case kinds in turn, by remainder, and gives the fixed name of a
 * kind, empty for a value outside the enumerators.
 */
#include "vectors/case_kind.h"

namespace vectors {

CaseKind kind_of_vector(std::size_t index) { return static_cast<CaseKind>(index % case_kind_count); }

std::string_view kind_name(CaseKind kind)
{
    switch (kind) {
    case CaseKind::uniform: return "uniform";
    case CaseKind::key_bytes: return "key bytes";
    case CaseKind::operand_edges: return "operand edges";
    case CaseKind::g_near_top: return "G near 2^31";
    case CaseKind::carries: return "carries";
    }
    return "";
}

}  // namespace vectors

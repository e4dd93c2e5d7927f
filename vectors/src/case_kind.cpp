/*
 * Turns a generator number into places in the table of kinds: for first_generator those of the
 * names in first_generator_kinds, in that list's order, otherwise each place in table order.
 */
#include "vectors/case_kind.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vectors {

std::vector<std::size_t> kinds_taken(std::span<const CaseKind> table, int generator)
{
    if (table.empty()) throw std::invalid_argument("a table of no kind of case");
    std::vector<std::size_t> places;
    if (generator != first_generator) {
        for (std::size_t place = 0; place < table.size(); ++place) places.push_back(place);
        return places;
    }
    for (const std::string_view name : first_generator_kinds) {
        const auto row = std::find_if(table.begin(), table.end(), [&](const CaseKind& k) { return k.name == name; });
        // A missing name throws, as skipping it would shift the later places.
        if (row == table.end())
            throw std::invalid_argument("no kind of case \"" + std::string(name) + "\" in the table");
        places.push_back(static_cast<std::size_t>(row - table.begin()));
    }
    return places;
}

}  // namespace vectors

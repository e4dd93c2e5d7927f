/*
 * Returns the configured paths and finds the table numbers from the file names in the data
 * directory.
 */
#include "conformance/test/locations.h"

#include <algorithm>
#include <filesystem>
#include <regex>

namespace conformance {

std::string vantrel_path() { return VANTREL_PATH; }
std::string quorrel_path() { return QUORREL_PATH; }
std::string examples_dir() { return EXAMPLES_DIR; }

std::vector<int> table_numbers()
{
    static const std::regex name(R"(table([1-9][0-9]*)\.vec)");
    std::vector<int> tables;
    for (const auto& entry : std::filesystem::directory_iterator(CONFORMANCE_DATA_DIR)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        // The whole name must match: table12.vec gives 12, while table0.vec and table01.vec are
        // passed over.
        if (std::regex_match(file, m, name)) tables.push_back(std::stoi(m[1]));
    }
    // Directory entries come in no particular order.
    std::sort(tables.begin(), tables.end());
    return tables;
}

}  // namespace conformance

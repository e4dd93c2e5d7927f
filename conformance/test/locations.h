// Where the built programs, the tables and the example sessions are, and
// files read whole.
#pragma once

#include <string>
#include <vector>

#include "testsupport/text.h"

namespace conformance {

using testsupport::read_file;

std::string vantrel_path();
std::string quorrel_path();
std::string examples_dir();

// The numbers of the tables, 1 to 6: N for each conformance/tableN.vec,
// found by name as transcripts are, in increasing order.
std::vector<int> table_numbers();

}  // namespace conformance

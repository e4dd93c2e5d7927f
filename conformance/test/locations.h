// Where the built programs and the example sessions are, and the files of
// the test tables read whole.
#pragma once

#include <string>

#include "testsupport/text.h"

namespace conformance {

using testsupport::read_file;

std::string vantrel_path();
std::string quorrel_path();
std::string examples_dir();

}  // namespace conformance

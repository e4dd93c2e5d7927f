#include "locations.h"

namespace conformance {

std::string vantrel_path() { return VANTREL_PATH; }
std::string quorrel_path() { return QUORREL_PATH; }
std::string examples_dir() { return EXAMPLES_DIR; }

}  // namespace conformance

// The shipped vectors (conformance/vectors.vec), how they were made, and
// maa-vectors run on them.
#pragma once

#include <string>
#include <vector>

#include "conformance/test/locations.h"
#include "testsupport/run_program.h"

namespace conformance {

// The command line after "maa-vectors" that writes the shipped set.
inline const std::vector<std::string> shipped_generate_args = {"generate", "--count",     "1000", "--seed",
                                                               "8731",     "--generator", "1"};
inline constexpr int shipped_count = 1000;
// The records of the record form: the vectors, then a set of four of kept
// state for each fifty of them.
inline constexpr int shipped_records = shipped_count + 4 * shipped_count / 50;

std::string shipped_vectors_path();
std::string shipped_json_path();  // the same vectors in JSON, with tags to verify and a chain
std::string maa_vectors_path();

// maa-vectors with the arguments and the text as its standard input.
testsupport::ProgramRun run_maa_vectors(const std::vector<std::string>& args, const std::string& input = "");

}  // namespace conformance

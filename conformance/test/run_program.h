// Runs a built program with a file as its standard input, as a user
// replaying a session would: `program < session.txt`.
#pragma once

#include <string>

#include "testsupport/text.h"

namespace conformance {

struct ProgramRun {
    std::string out;  // standard output
    std::string err;  // standard error
    int status = -1;  // exit status; -1 if the program did not exit normally
};

// Throws std::runtime_error if the program cannot be started.
ProgramRun run_program(const std::string& path, const std::string& input_file);

using testsupport::read_file;

// Where the built programs and the example sessions are.
std::string vantrel_path();
std::string quorrel_path();
std::string examples_dir();

}  // namespace conformance

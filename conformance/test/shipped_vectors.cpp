/*
 * Locates the shipped vector files in the data directory fixed at compile time, and runs
 * maa-vectors with given arguments and standard input, returning the run for the caller to judge.
 */
#include "conformance/test/shipped_vectors.h"

#include "testsupport/run_program.h"

namespace conformance {

std::string shipped_vectors_path() { return std::string(CONFORMANCE_DATA_DIR) + "/vectors.vec"; }
std::string shipped_json_path() { return std::string(CONFORMANCE_DATA_DIR) + "/vectors.json"; }
std::string maa_vectors_path() { return MAA_VECTORS_PATH; }

testsupport::ProgramRun run_maa_vectors(const std::vector<std::string>& args, const std::string& input)
{
    testsupport::RunSetup setup;
    setup.args = args;
    setup.input = input;
    return testsupport::run_program(maa_vectors_path(), setup);
}

}  // namespace conformance

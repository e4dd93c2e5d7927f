#include "shipped_vectors.h"

#include <sys/wait.h>

#include "testsupport/run_program.h"

namespace conformance {

std::string shipped_vectors_path() { return std::string(CONFORMANCE_DATA_DIR) + "/vectors.vec"; }
std::string maa_vectors_path() { return MAA_VECTORS_PATH; }

ProgramRun run_maa_vectors(const std::vector<std::string>& args, const std::string& input)
{
    testsupport::RunSetup setup;
    setup.args = args;
    setup.input = input;
    const testsupport::ProgramRun run = testsupport::run_program(maa_vectors_path(), setup);
    const bool exited = !run.timed_out && WIFEXITED(run.status);
    return {run.out, run.err, exited ? WEXITSTATUS(run.status) : -1};
}

}  // namespace conformance

/*
 * Runs a program through testsupport and reduces its wait status to a plain exit code.
 */
#include "run_program.h"

#include <sys/wait.h>

#include "testsupport/run_program.h"

namespace conformance {

ProgramRun run_program(const std::string& path, const std::string& input_file)
{
    testsupport::RunSetup setup;
    setup.input_path = input_file;
    const testsupport::ProgramRun run = testsupport::run_program(path, setup);
    // WEXITSTATUS means something only if WIFEXITED holds, so a timeout or death by a signal gives
    // -1.
    const bool exited = !run.timed_out && WIFEXITED(run.status);
    return {run.out, run.err, exited ? WEXITSTATUS(run.status) : -1};
}

std::string vantrel_path() { return VANTREL_PATH; }
std::string quorrel_path() { return QUORREL_PATH; }
std::string examples_dir() { return EXAMPLES_DIR; }

}  // namespace conformance

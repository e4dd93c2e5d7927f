// The exit statuses of maa-vectors; 0 to 3 mean what they mean for vantrel
// and quorrel.
#pragma once

namespace vectors {

enum class ExitStatus : int {
    success = 0,      // the vectors written; every value checked held; --help, --version
    not_held = 1,     // check: a value differs, a record is malformed, or no vector
    usage = 2,        // the command line is refused
    io_error = 3,     // FILE or standard input could not be read, or the output written
    disagreement = 4, // generate: the core and quorrel's procedures differ; nothing written
};

}  // namespace vectors

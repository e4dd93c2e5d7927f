// Recording the screens that the tests compare with, from the current build
// (tools/record): each program has a small recorder that gives this the
// screen and exit status of one scripted session.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace testsupport {

struct RecordedRun {
    std::string screen;
    int status = 0;
};

// A session run: `input` is what is typed, `clock` a case's clock script
// where it has one (vantrel's timed runs).
using RunOf = std::function<RecordedRun(const std::string& input, const std::optional<std::string>& clock)>;

// The recorder's main: for every file named on the command line, NAME.case
// (a transcript) gets its screen and status sections written from the run,
// its header, checks, input and clock left as they are; NAME.txt (an
// example) gets NAME.screen. A file is written only when it differs from
// what is there, and each file written is named on standard output. Returns
// the exit status: 0; 2 when a file of another kind was named (it is left
// alone) or a case file could not be read; 3 when a file could not be
// written.
int record_screens(int argc, const char* const* argv, const RunOf& run_of);

}  // namespace testsupport

// How a program ends: its exit status, and the ProgramEnd that its console
// throws from deep inside a dialogue to end it. run_to_end catches it,
// prints end_note on standard error and returns the status.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// The one list of the programs' exit statuses.
enum class ExitStatus : int {
    quit = 0,                 // choice 6, or --help and --version answered
    done = 0,                 // maa-vectors: the vectors written, or every value held
    end_of_input = 1,         // no line or key left to read
    not_held = 1,             // maa-vectors check: a value differs or a record is malformed
    overflow = 2,             // quorrel: a numeric reply too large for its integer
    unexpected_argument = 2,  // a command-line argument that is not expected
    io_error = 3,             // reading the input or writing the output failed
    disagreement = 4,         // maa-vectors generate: its two implementations differ
};

// Which way the failed transfer of an io_error went.
enum class IoFault { none, read, write };

// A plain type, not an exception class, so that no catch of std::exception
// can take it on the way.
struct ProgramEnd {
    ExitStatus status;
    IoFault fault = IoFault::none;
    std::error_code error = {};  // why the read or write failed
};

// The line for standard error at the end of the program, such as
// "vantrel: write error: No space left on device\n"; empty after choice 6
// and after an overflow, which the dialogue reports itself.
std::string end_note(std::string_view program_name, const ProgramEnd& end);

// Runs a program's dialogues until they return (choice 6: quit) or a
// ProgramEnd ends them, whose note goes to `err`. Returns the exit status.
int run_to_end(std::string_view program_name, std::ostream& err, const std::function<void()>& dialogues);

}  // namespace platform

// The checks of a built program against input and output that fail, the
// same for both programs: a failed write or read ends it with status 3 and
// the system's words, SIGPIPE keeps its default action, a CR LF script gives
// the screen of its LF form, a long line is held about once, and a small
// stack is enough, a non-blocking input is waited for, and what is left of
// a file after the session is the next command's. Each program gives its path, its name and its own
// sessions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "testsupport/transcripts.h"

namespace testsupport {

struct BuiltProgram {
    std::string path;  // the built program
    std::string name;  // as its notes on standard error begin
};

// Output to /dev/full, a closed output on endless input and an unread pipe
// with SIGPIPE ignored (each on `quit_session`, showing nothing), and a
// directory as input, where the program shows `first_screen`: each ends the
// program with status 3 and "NAME: write error: REASON" or "NAME: error
// reading input: REASON", within the time of the run.
void check_io_faults(const BuiltProgram& program, const std::string& quit_session, const std::string& first_screen);

// `quit_session` into a pipe no one reads ends the program by SIGPIPE,
// with nothing on standard error.
void check_sigpipe_ends(const BuiltProgram& program, const std::string& quit_session);

// The screen as two runs are compared (a clock's figures blanked, say).
using ScreenForm = std::function<std::string(const std::string& screen)>;

// The session `lf` ends with status 0 and shows each of `shown`; its CR LF
// form gives the same status, the same screen in `form` (the screen as it
// is without one) and nothing on standard error.
void check_crlf_script(const BuiltProgram& program, const std::string& lf, const std::vector<std::string>& shown,
                       const ScreenForm& form = {});

// The session in the file `input_path`, with a line of `megabytes` MB, ends
// with status 0 and shows each of `shown`, and the program's resident
// memory stays below megabytes + 8 MB. Skipped under the address sanitizer.
void check_long_line_held_once(const BuiltProgram& program, const std::string& input_path, int megabytes,
                               const std::vector<std::string>& shown = {});

// The same session under a limit of 24 MB on the address space ends with
// status 3 and "NAME: error reading input: Cannot allocate memory". Skipped
// under the address sanitizer.
void check_line_too_large_for_memory(const BuiltProgram& program, const std::string& input_path);

// The stack limit that every session runs within: 64 KiB, as `ulimit -s 64`.
inline constexpr std::size_t small_stack = std::size_t{64} << 10;

// The session run under the limit of small_stack gives its screen (in
// `form`) and ends with its status, not by SIGSEGV.
void check_session_on_a_small_stack(const BuiltProgram& program, const RecordedSession& session,
                                    const ScreenForm& form = {});

// The session `session`, written into a non-blocking input pipe 200 ms
// after the program starts, gives the screen (in `form`) and status of the
// session written at once, with nothing on standard error: the program
// waits for its input rather than failing with EAGAIN.
void check_late_nonblocking_input(const BuiltProgram& program, const std::string& session,
                                  const ScreenForm& form = {});

// A file that holds a session and then lines for another command.
struct SharedInput {
    const char* what;
    std::string session;  // what the program takes
    std::string rest;     // what is left for the command after it
    int status;           // the program's exit status
};

// Each file given to `( PROGRAM > /dev/null; cat )` as its input: the
// program ends with its status and `cat` prints the rest, from just after
// the last byte the program took.
void check_rest_of_a_file_left_for_the_next_command(const BuiltProgram& program,
                                                    const std::vector<SharedInput>& cases);

}  // namespace testsupport

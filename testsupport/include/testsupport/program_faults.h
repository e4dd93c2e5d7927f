// The checks of a built program against input and output that fail, the
// same for both programs: a failed write or read ends it with status 3 and
// the system's words, SIGPIPE keeps its default action, a CR LF script gives
// the screen of its LF form, and a long line is held about once. Each
// program gives its path, its name and its own sessions.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

}  // namespace testsupport

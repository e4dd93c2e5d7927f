// A built program run once with its standard streams set up by the test:
// input from bytes (late, or non-blocking, if asked), a file or an endless
// run of empty lines; output to a pipe, /dev/full, a closed descriptor or a
// pipe no one reads; limits on its memory and stack. For end-to-end checks
// of how a program meets input and output that fail.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

enum class Output {
    pipe,         // kept: ProgramRun::out
    dev_full,     // every write fails with ENOSPC
    closed,       // the descriptor is not open
    closed_pipe,  // a pipe whose reading end is closed before the program starts
};

struct RunSetup {
    std::vector<std::string> args{};  // the command-line arguments after the path
    std::string input{};              // the bytes of standard input (a pipe)...
    std::string input_path{};         // ...or, if set, this path opened for reading
    bool endless_input = false;       // ...or empty lines for ever, as `yes ''` gives
    Output output = Output::pipe;
    bool ignore_sigpipe = false;               // SIGPIPE ignored, as a shell's `trap '' PIPE`
    std::size_t address_space = 0;             // a limit in bytes on its address space; 0: none
    std::size_t stack_limit = 0;               // a limit in bytes on its stack, as `ulimit -s`; 0: none
    bool nonblocking_input = false;            // its input pipe with O_NONBLOCK, as a parent may leave it
    std::chrono::milliseconds input_delay{0};  // the input is written only after this time
    std::chrono::milliseconds timeout = std::chrono::seconds(20);
};

struct ProgramRun {
    int status = -1;         // as waitpid gives it
    bool timed_out = false;  // killed after the timeout
    std::string out;         // standard output, for Output::pipe
    std::string err;         // standard error
    long max_rss_kb = 0;     // the peak of its resident memory

    // The status it exited with; -1 if it did not exit (a signal ended it,
    // or it was killed after the timeout).
    int exit_code() const;
    // The signal that ended it; 0 if none did.
    int end_signal() const;
};

// Runs the program at `path` with setup.args and waits for it to end.
ProgramRun run_program(const std::string& path, const RunSetup& setup);

// A file of this test process's own in the temporary folder, removed when
// the object goes: an input for a run, or a script to start one.
class ScratchFile {
public:
    ScratchFile(const std::string& name, const std::string& content, bool executable = false);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Whether this build runs under the address sanitizer, whose own memory
// makes resident-memory figures meaningless and which cannot start under a
// limit on the address space.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool address_sanitizer = true;
#else
inline constexpr bool address_sanitizer = false;
#endif

}  // namespace testsupport

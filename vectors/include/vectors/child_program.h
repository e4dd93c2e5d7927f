// A program run beside maa-vectors with its standard input and output on
// pipes: questions written a line at a time, answers read a line at a
// time, each within a time limit, without either side blocking the other.
// It runs in a process group of its own, which ends whole with it: whatever
// the program starts ends when the run ends, and when maa-vectors is ended
// by SIGINT, SIGTERM or SIGHUP (end_with_signals).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vectors {

class ChildProgram {
public:
    // Starts the program (searched in PATH when the name has no "/"), its
    // standard error that of maa-vectors (/dev/null where that is closed).
    // Throws std::system_error with the reason when it cannot be run.
    explicit ChildProgram(const std::vector<std::string>& argv);
    ~ChildProgram();  // ends the program and its group if they still run
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    enum class Stop { none, ended, timed_out, too_long };

    // Writes the questions that `next_question` gives, keeping at most
    // `window` of them unanswered, and hands each answer line (without its
    // line end) to `on_answer`, which returns false to stop. Stops too when
    // the program ends (whatever it started may still hold its output),
    // gives no line within `time_limit_ms` of the last one, or writes a line
    // of more than max_answer bytes. A UTF-8 byte-order mark that starts the
    // program's output is dropped. Once every question is answered, what the
    // program writes before it ends (within a moment of the end of its
    // input) is handed on too, as answers to no question.
    Stop exchange(const std::function<std::optional<std::string>()>& next_question,
                  const std::function<bool(const std::string&)>& on_answer, std::size_t window,
                  unsigned time_limit_ms);

    // How the program ended, after Stop::ended: "status 1", "signal 11".
    std::string how_it_ended();

    // Whether no byte of output came from the program, and how many bytes
    // came after its last line end.
    bool wrote_nothing() const { return !output_begun_ && pending_in_.empty(); }
    std::size_t unended_bytes() const { return pending_in_.size(); }

    static constexpr std::size_t max_answer = 1 << 20;

    // SIGINT, SIGTERM and SIGHUP (those not ignored) end the process group
    // of the program running, then maa-vectors by the same signal.
    static void end_with_signals();

private:
    void finish();
    bool leader_ended() const;  // the program has exited, not yet reaped

    pid_t pid_ = -1;
    int to_child_ = -1, from_child_ = -1;
    std::string pending_in_;     // answer bytes after the last line end
    bool output_begun_ = false;  // past the place of a byte-order mark
    bool given_grace_ = false;   // its moment to end after its input was given
    int wait_status_ = 0;
    bool reaped_ = false;
};

}  // namespace vectors

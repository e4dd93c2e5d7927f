// A program run beside maa-vectors with its standard input and output on
// pipes: questions written a line at a time, answers read a line at a
// time, each within a time limit, without either side blocking the other.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vectors {

class ChildProgram {
public:
    // Starts the program (searched in PATH when the name has no "/").
    // Throws std::system_error with the reason when it cannot be run.
    explicit ChildProgram(const std::vector<std::string>& argv);
    ~ChildProgram();  // ends the program if it still runs
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    enum class Stop { none, ended, timed_out, too_long };

    // Writes the questions that `next_question` gives, keeping at most
    // `window` of them unanswered, and hands each answer line (without its
    // line end) to `on_answer`, which returns false to stop. Stops too when
    // the program ends, gives no line within `time_limit_ms` of the last
    // one, or writes a line of more than max_answer bytes.
    Stop exchange(const std::function<std::optional<std::string>()>& next_question,
                  const std::function<bool(const std::string&)>& on_answer, std::size_t window,
                  unsigned time_limit_ms);

    // How the program ended, after Stop::ended: "status 1", "signal 11".
    std::string how_it_ended();

    static constexpr std::size_t max_answer = 1 << 20;

private:
    void finish();

    pid_t pid_ = -1;
    int to_child_ = -1, from_child_ = -1;
    std::string pending_in_;  // answer bytes after the last line end
    int wait_status_ = 0;
    bool reaped_ = false;
};

}  // namespace vectors

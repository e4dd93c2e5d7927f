// A built program started on a pseudo-terminal of 24 rows by 80 columns, for
// end-to-end tests that type into it as an operator would.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>
#include <termios.h>

namespace testsupport {

// Where the program stands among the terminal's process groups.
enum class Job {
    // It leads the terminal's session, so its group is orphaned: the system
    // discards the stops of SIGTSTP, SIGTTIN and SIGTTOU.
    session_leader,
    // As a shell's job: its group also holds an idle process whose parent
    // is in another group of the session, so SIGTSTP stops the program.
    stoppable,
};

// A variable of the program's environment: set to `value`, or unset when
// there is none.
struct EnvironmentVariable {
    std::string name;
    std::optional<std::string> value;
};

// How the program is started, besides its path.
struct PtyStart {
    Job job = Job::session_leader;
    std::vector<EnvironmentVariable> environment{};  // changes to the test's own environment
    // The terminal left non-blocking (O_NONBLOCK) by the parent, as some
    // job runners and editors leave it; its three standard streams share it.
    bool nonblocking = false;
};

class PtySession {
public:
    // Starts the program at `path` with no arguments, its standard input,
    // output and error on the terminal, which is its controlling terminal.
    explicit PtySession(const std::string& path, Job job = Job::session_leader);
    PtySession(const std::string& path, const PtyStart& start);
    ~PtySession();  // kills the program if it is still running
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Sends bytes as if typed on the keyboard ("\r" is Enter, "\x03" Ctrl-C).
    void type(std::string_view keys);

    // Reads output until `text` appears after the end of the previous match
    // (or the start); false if it has not appeared within the timeout.
    bool wait_for(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Reads whatever output arrives within the given time.
    void drain(std::chrono::milliseconds period);

    // Everything the program wrote so far, "\r\n" turned back into "\n".
    std::string output() const;

    // The terminal's current settings, as the program sees them.
    termios attributes() const;

    void send_signal(int sig) const;

    // Waits for the program to stop (WUNTRACED) or end; returns the waitpid
    // status, or nothing on timeout.
    std::optional<int> wait_status(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    pid_t pid() const { return pid_; }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    std::string raw_;
    std::size_t matched_ = 0;
};

// True when two sets of terminal settings agree in every flag and control
// character that a program may change.
bool same_settings(const termios& a, const termios& b);

// The settings of a fresh pseudo-terminal, as every session starts with.
termios fresh_settings();

}  // namespace testsupport

#include "vectors/child_program.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "records/quoted_text.h"
#include "vectors/byte_order_mark.h"

namespace vectors {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void throw_errno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

void close_fd(int& fd)
{
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// A pipe whose two ends are above the standard descriptors, so that none of
// them takes the place of a standard stream that maa-vectors was started
// without (the child's dup2 onto it would then leave it close-on-exec).
void make_pipe(int (&ends)[2])
{
    if (::pipe2(ends, O_CLOEXEC) != 0) throw_errno("pipe");
    for (int& end : ends) {
        if (end > STDERR_FILENO) continue;
        const int moved = ::fcntl(end, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        const int error = errno;
        ::close(end);
        if (moved < 0) throw std::system_error(error, std::generic_category(), "pipe");
        end = moved;
    }
}

// The signals that end maa-vectors and, first, the program's group.
constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};

// The process group of the program running, for the signal handler.
std::atomic<pid_t> running_group{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

void end_group_then_self(int signal)
{
    const pid_t group = running_group.load();
    if (group > 0) ::kill(-group, SIGKILL);
    // Delivered again as the handler returns, with its default action.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// How long a program has to end once its input is closed, its answers
// still read; and how often probe looks whether it has exited while
// something it started holds its output open.
constexpr auto grace = std::chrono::milliseconds(200);
constexpr int look_ms = 20;

// The program's name as a message shows it: in quotes when it is empty or
// holds what a shell would quote (a blank, a quote, a control), as
// coreutils shows a name.
std::string shown_name(const std::string& name)
{
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) ||
               std::string_view("/._-+,:=@%^").find(c) != std::string_view::npos;
    });
    if (plain) return name;
    std::string shown = "'";
    for (const char c : records::quoted(name)) shown += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return shown + "'";
}

}  // namespace

void ChildProgram::end_with_signals()
{
    for (const int signal : ending_signals) {
        struct sigaction before {};
        ::sigaction(signal, nullptr, &before);
        if (before.sa_handler == SIG_IGN) continue;  // left ignored, as nohup leaves SIGHUP
        struct sigaction action {};
        action.sa_handler = end_group_then_self;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

ChildProgram::ChildProgram(const std::vector<std::string>& argv)
{
    int in[2], out[2], report[2];
    make_pipe(in);
    make_pipe(out);
    make_pipe(report);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // No ending signal is handled between the fork and the group's record.
    sigset_t ending, before;
    sigemptyset(&ending);
    for (const int signal : ending_signals) sigaddset(&ending, signal);
    ::sigprocmask(SIG_BLOCK, &ending, &before);
    pid_ = ::fork();
    if (pid_ < 0) {
        const int error = errno;
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        throw std::system_error(error, std::generic_category(), "fork");
    }
    if (pid_ == 0) {
        // The child: a process group of its own; the ending signals and
        // SIGPIPE as a program expects them; the pipes as its standard input
        // and output, /dev/null as its standard error if that is closed.
        // The reason of a failed exec goes back.
        ::setpgid(0, 0);
        ::signal(SIGPIPE, SIG_DFL);
        for (const int signal : ending_signals) {
            struct sigaction now {};
            ::sigaction(signal, nullptr, &now);
            if (now.sa_handler != SIG_IGN) ::signal(signal, SIG_DFL);
        }
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        if (::fcntl(STDERR_FILENO, F_GETFD) < 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            if (null > STDERR_FILENO) {
                ::dup2(null, STDERR_FILENO);
                ::close(null);
            }
        }
        ::execvp(args[0], args.data());
        const int error = errno;
        [[maybe_unused]] const auto n = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::setpgid(pid_, pid_);  // as the child does, whichever comes first
    running_group.store(pid_);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    ::close(in[0]);
    ::close(out[1]);
    ::close(report[1]);
    to_child_ = in[1];
    from_child_ = out[0];
    int error = 0;
    ssize_t n;
    while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (n == sizeof error) {
        finish();
        throw std::system_error(error, std::generic_category(), "cannot run " + shown_name(argv[0]));
    }
    ::fcntl(to_child_, F_SETFL, ::fcntl(to_child_, F_GETFL) | O_NONBLOCK);
    ::fcntl(from_child_, F_SETFL, ::fcntl(from_child_, F_GETFL) | O_NONBLOCK);
}

ChildProgram::~ChildProgram() { finish(); }

bool ChildProgram::leader_ended() const
{
    // Not reaped (WNOWAIT): until it is, its pid names its group and no other process.
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_;
}

void ChildProgram::finish()
{
    close_fd(to_child_);
    if (pid_ > 0 && !reaped_) {
        // Given a moment to end on the end of its input, its answers still
        // read (and dropped) so that it does not fail writing them.
        const auto deadline = Clock::now() + (given_grace_ ? std::chrono::milliseconds(0) : grace);
        while (!leader_ended() && Clock::now() < deadline) {
            pollfd fd{from_child_, POLLIN, 0};
            if (from_child_ >= 0 && ::poll(&fd, 1, 2) > 0) {
                char drop[4096];
                if (::read(from_child_, drop, sizeof drop) == 0) close_fd(from_child_);
            } else if (from_child_ < 0) {
                ::usleep(2000);
            }
        }
        // Then its whole group ends: the program, if it still runs, and
        // whatever it started.
        if (!leader_ended()) ::kill(pid_, SIGKILL);
        ::kill(-pid_, SIGKILL);
        running_group.store(0);
        while (::waitpid(pid_, &wait_status_, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
    }
    close_fd(from_child_);
}

// Ends the child first, since the wait status is known only after reaping. A child that has to be
// killed after the 200 ms reads as "signal 9".
std::string ChildProgram::how_it_ended()
{
    finish();
    if (WIFSIGNALED(wait_status_)) return "signal " + std::to_string(WTERMSIG(wait_status_));
    return "status " + std::to_string(WEXITSTATUS(wait_status_));
}

ChildProgram::Stop ChildProgram::exchange(const std::function<std::optional<std::string>()>& next_question,
                                          const std::function<bool(const std::string&)>& on_answer,
                                          std::size_t window, unsigned time_limit_ms)
{
    std::string out;             // question bytes not yet written
    std::size_t unanswered = 0;  // questions written or queued without an answer
    bool questions_left = true;
    bool closing = false;       // every question answered: the input closed, what comes after read
    bool output_ended = false;  // at its end, or the program has exited and nothing is left to read
    auto deadline = Clock::now() + std::chrono::milliseconds(time_limit_ms);
    const auto limit = [&closing] { return closing ? Stop::none : Stop::timed_out; };

    // Takes bytes of the program's output and hands on each whole line;
    // a stop when the exchange ends there.
    const auto take = [&](const char* bytes, std::size_t size) -> std::optional<Stop> {
        pending_in_.append(bytes, size);
        if (!output_begun_) {
            if (pending_in_.size() < utf8_byte_order_mark.size() &&
                utf8_byte_order_mark.substr(0, pending_in_.size()) == pending_in_)
                return std::nullopt;  // perhaps a mark, not yet whole
            if (pending_in_.rfind(utf8_byte_order_mark, 0) == 0) pending_in_.erase(0, utf8_byte_order_mark.size());
            output_begun_ = true;
        }
        std::size_t start = 0;
        for (std::size_t end; (end = pending_in_.find('\n', start)) != std::string::npos; start = end + 1) {
            std::string line = pending_in_.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (unanswered > 0) --unanswered;
            deadline = std::max(deadline, Clock::now() + std::chrono::milliseconds(closing ? 0 : time_limit_ms));
            if (!on_answer(line)) {
                pending_in_.erase(0, end + 1);
                return Stop::none;
            }
        }
        pending_in_.erase(0, start);
        if (pending_in_.size() > max_answer) return Stop::too_long;
        return std::nullopt;
    };
    // Reads what there is now; a stop when a line stops the exchange.
    const auto read_now = [&]() -> std::optional<Stop> {
        for (;;) {
            char buffer[1 << 16];
            const ssize_t n = ::read(from_child_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) return std::nullopt;
            if (n <= 0) {
                output_ended = true;
                return std::nullopt;
            }
            if (const auto stop = take(buffer, static_cast<std::size_t>(n))) return stop;
        }
    };

    for (;;) {
        while (!closing && questions_left && unanswered < window) {
            std::optional<std::string> q = next_question();
            if (!q) {
                questions_left = false;
                break;
            }
            out += *q;
            out += '\n';
            ++unanswered;
        }
        if (!closing && unanswered == 0 && !questions_left) {
            // Every question answered: its input ends, and what it writes
            // before it ends is an answer to no question.
            closing = true;
            close_fd(to_child_);
            deadline = Clock::now() + grace;
        }
        if (output_ended) return closing ? Stop::none : Stop::ended;

        const bool writing = !out.empty() && to_child_ >= 0;
        pollfd fds[2] = {{from_child_, POLLIN, 0}, {to_child_, static_cast<short>(writing ? POLLOUT : 0), 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            given_grace_ = closing;
            return limit();
        }
        const int ready = ::poll(fds, writing ? 2 : 1, static_cast<int>(std::min<long long>(left, look_ms)));
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw_errno("poll");
        }
        if (writing && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(to_child_, out.data(), out.size());
            if (n > 0) out.erase(0, static_cast<std::size_t>(n));
            else if (n < 0 && errno != EAGAIN && errno != EINTR) out.clear();  // it no longer reads: its answers tell
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            if (const auto stop = read_now()) return *stop;
        }
        // The program has exited while something it started holds its
        // output open: what it wrote is read, and the run ends there.
        if (!output_ended && leader_ended()) {
            if (const auto stop = read_now()) return *stop;
            output_ended = true;
        }
    }
}

}  // namespace vectors

/*
 * Runs another program with pipes on its standard input and output and trades lines with it. The
 * constructor forks and waits until the exec has succeeded or failed; exchange then writes
 * questions and reads answers in one poll loop, with both pipes non-blocking so that neither side
 * can stall the other. finish closes the pipes and reaps the child, and serves the destructor, a
 * failed start and how_it_ended alike.
 */
#include "vectors/child_program.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vectors {

namespace {

[[noreturn]] void throw_errno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

void close_fd(int& fd)
{
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

ChildProgram::ChildProgram(const std::vector<std::string>& argv)
{
    int in[2], out[2], report[2];
    // Close-on-exec keeps the spare pipe ends out of the new program; dup2 makes copies without
    // that flag, so its standard input and output stay open.
    if (::pipe2(in, O_CLOEXEC) != 0) throw_errno("pipe");
    if (::pipe2(out, O_CLOEXEC) != 0) throw_errno("pipe");
    if (::pipe2(report, O_CLOEXEC) != 0) throw_errno("pipe");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ < 0) throw_errno("fork");
    if (pid_ == 0) {
        // The child: the pipes as its standard input and output, SIGPIPE as
        // a program expects it; the reason of a failed exec goes back.
        ::signal(SIGPIPE, SIG_DFL);
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::execvp(args[0], args.data());
        // Saved first, because the write may change errno.
        const int error = errno;
        [[maybe_unused]] const auto n = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(report[1]);
    to_child_ = in[1];
    from_child_ = out[0];
    int error = 0;
    ssize_t n;
    // A successful exec closes the child's end of the report pipe, so the read gives 0; a failed
    // one sends its errno. The parent must have closed its own write end before this, or the read
    // would never see the end.
    while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (n == sizeof error) {
        // The destructor does not run for a constructor that throws, so the child is reaped and
        // the pipes are closed here.
        finish();
        throw std::system_error(error, std::generic_category(), "cannot run " + argv[0]);
    }
    ::fcntl(to_child_, F_SETFL, ::fcntl(to_child_, F_GETFL) | O_NONBLOCK);
    ::fcntl(from_child_, F_SETFL, ::fcntl(from_child_, F_GETFL) | O_NONBLOCK);
}

ChildProgram::~ChildProgram() { finish(); }

// May be called repeatedly: closed descriptors become -1 and reaped_ prevents a second wait, which
// could otherwise hit an unrelated process.
void ChildProgram::finish()
{
    close_fd(to_child_);
    if (pid_ > 0 && !reaped_) {
        // Given a moment to end on the end of its input, its answers still
        // read (and dropped) so that it does not fail writing them; then ended.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (!reaped_ && std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid_, &wait_status_, WNOHANG) == pid_) {
                reaped_ = true;
                break;
            }
            pollfd fd{from_child_, POLLIN, 0};
            // The 2 ms wait paces the loop; once the output has ended, the sleep below takes over
            // that role.
            if (from_child_ >= 0 && ::poll(&fd, 1, 2) > 0) {
                char drop[4096];
                if (::read(from_child_, drop, sizeof drop) <= 0) close_fd(from_child_);
            } else if (from_child_ < 0) {
                ::usleep(2000);
            }
        }
        if (!reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &wait_status_, 0);
            reaped_ = true;
        }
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

// The time limit runs from the last answer, not over the whole exchange. Stop::none means either
// that all questions were answered or that on_answer returned false. window must be at least 1, or
// no question is ever asked.
ChildProgram::Stop ChildProgram::exchange(const std::function<std::optional<std::string>()>& next_question,
                                          const std::function<bool(const std::string&)>& on_answer,
                                          std::size_t window, unsigned time_limit_ms)
{
    using Clock = std::chrono::steady_clock;
    std::string out;             // question bytes not yet written
    std::size_t unanswered = 0;  // questions written or queued without an answer
    bool questions_left = true;
    auto deadline = Clock::now() + std::chrono::milliseconds(time_limit_ms);
    for (;;) {
        while (questions_left && unanswered < window) {
            std::optional<std::string> q = next_question();
            if (!q) {
                questions_left = false;
                break;
            }
            out += *q;
            out += '\n';
            ++unanswered;
        }
        if (unanswered == 0 && !questions_left) return Stop::none;

        // The input pipe is polled only while bytes wait to be written: an idle pipe is nearly
        // always writable, and poll would return at once, over and over.
        pollfd fds[2] = {{from_child_, POLLIN, 0}, {to_child_, static_cast<short>(out.empty() ? 0 : POLLOUT), 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return Stop::timed_out;
        const int ready = ::poll(fds, out.empty() ? 1 : 2, static_cast<int>(left));
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw_errno("poll");
        }
        if (ready == 0) return Stop::timed_out;
        if (!out.empty() && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(to_child_, out.data(), out.size());
            // A write may take only part of the bytes; the rest waits for the next turn. The error
            // branch is reached on a closed pipe only if this process does not die of SIGPIPE.
            if (n > 0) out.erase(0, static_cast<std::size_t>(n));
            else if (n < 0 && errno != EAGAIN && errno != EINTR) out.clear();  // it no longer reads: its answers tell
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[1 << 16];
            const ssize_t n = ::read(from_child_, buffer, sizeof buffer);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) return Stop::ended;
            pending_in_.append(buffer, static_cast<std::size_t>(n));
            std::size_t start = 0;
            // Only whole lines are answers. From "12\n3" the answer is "12", and "3" stays in
            // pending_in_ until its line end arrives.
            for (std::size_t end; (end = pending_in_.find('\n', start)) != std::string::npos; start = end + 1) {
                std::string line = pending_in_.substr(start, end - start);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                // The test keeps a line nobody asked for from wrapping the unsigned count.
                if (unanswered > 0) --unanswered;
                deadline = Clock::now() + std::chrono::milliseconds(time_limit_ms);
                if (!on_answer(line)) {
                    pending_in_.erase(0, end + 1);
                    return Stop::none;
                }
            }
            pending_in_.erase(0, start);
            // Measured after the whole lines are removed, so only an unfinished answer counts
            // towards the limit.
            if (pending_in_.size() > max_answer) return Stop::too_long;
        }
    }
}

}  // namespace vectors

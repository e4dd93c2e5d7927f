#include "testsupport/pty_session.h"

#include "testsupport/program_command.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

int remaining_ms(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// In the child of forkpty, before exec: an idle keeper in a group of its
// own, with an idle member of the child's group below it, so that the
// child's group is not orphaned. Both have no terminal, ignore the job
// signals and die with their parent.
void become_idle(pid_t parent)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(0);
    for (const int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU}) signal(sig, SIG_IGN);
    const int null = open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
    close(null);
}

void make_group_stoppable()
{
    const pid_t leader = getpid();
    int joined[2];
    if (pipe(joined) != 0) _exit(126);
    const pid_t keeper = fork();
    if (keeper < 0) _exit(126);
    if (keeper == 0) {
        setpgid(0, 0);
        become_idle(leader);
        const pid_t self = getpid();
        if (fork() == 0) {
            setpgid(0, leader);
            become_idle(self);
            if (write(joined[1], "j", 1) != 1) _exit(0);
            close(joined[1]);
            for (;;) pause();
        }
        close(joined[0]);
        close(joined[1]);
        for (;;) pause();
    }
    // Exec only once the member is in the group.
    close(joined[1]);
    char byte = 0;
    while (read(joined[0], &byte, 1) < 0 && errno == EINTR) {
    }
    close(joined[0]);
}

}  // namespace

PtySession::PtySession(const std::string& path, Job job) : PtySession(path, PtyStart{.job = job}) {}

PtySession::PtySession(const std::string& path, const PtyStart& start)
{
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    const std::vector<std::string> command = program_command(path);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
    if (pid_ == 0) {
        if (start.job == Job::stoppable) make_group_stoppable();
        for (const EnvironmentVariable& v : start.environment) {
            if (v.value) setenv(v.name.c_str(), v.value->c_str(), 1);
            else unsetenv(v.name.c_str());
        }
        if (start.nonblocking) fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
        exec_command(command);
        _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession()
{
    if (!ended_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (master_ >= 0) close(master_);
}

void PtySession::type(std::string_view keys)
{
    while (!keys.empty()) {
        const ssize_t n = write(master_, keys.data(), keys.size());
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            throw std::runtime_error(std::string("write to terminal: ") + std::strerror(errno));
        }
        keys.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Reads what is available, waiting up to `wait_ms` for the first byte.
static bool read_some(int fd, std::string& into, int wait_ms)
{
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, wait_ms) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;  // EIO once the program has closed the terminal
    into.append(buf, static_cast<std::size_t>(n));
    return true;
}

// Reads until the terminal has nothing more to give: what a program wrote
// just before it ended may still be on its way to us when waitpid reports
// the end. Stops at EIO (all read, no writer left), or at the deadline if
// something else holds the terminal open.
static void read_to_end(int fd, std::string& into, Clock::time_point deadline)
{
    while (read_some(fd, into, remaining_ms(deadline))) {
    }
}

bool PtySession::wait_for(std::string_view text, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const std::string seen = output();
        const auto at = seen.find(text, matched_);
        if (at != std::string::npos) {
            matched_ = at + text.size();
            return true;
        }
        const int left = remaining_ms(deadline);
        if (left == 0) return false;
        if (!read_some(master_, raw_, left)) {
            if (remaining_ms(deadline) == 0) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

void PtySession::drain(std::chrono::milliseconds period)
{
    const auto deadline = Clock::now() + period;
    while (remaining_ms(deadline) > 0) {
        if (!read_some(master_, raw_, remaining_ms(deadline)))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string PtySession::output() const
{
    std::string out;
    out.reserve(raw_.size());
    for (std::size_t i = 0; i < raw_.size(); ++i) {
        if (raw_[i] == '\r' && i + 1 < raw_.size() && raw_[i + 1] == '\n') continue;
        out.push_back(raw_[i]);
    }
    return out;
}

termios PtySession::attributes() const
{
    termios t{};
    if (tcgetattr(master_, &t) != 0) throw std::runtime_error(std::string("tcgetattr: ") + std::strerror(errno));
    return t;
}

void PtySession::send_signal(int sig) const { kill(pid_, sig); }

std::optional<int> PtySession::wait_status(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid_, &status, WNOHANG | WUNTRACED);
        if (r == pid_) {
            if (WIFEXITED(status) || WIFSIGNALED(status)) {
                ended_ = true;
                // Keep everything the program wrote before it went.
                read_to_end(master_, raw_, std::max(deadline, Clock::now() + std::chrono::seconds(2)));
            } else {
                read_some(master_, raw_, 0);
            }
            return status;
        }
        if (remaining_ms(deadline) == 0) return std::nullopt;
        read_some(master_, raw_, 10);
    }
}

bool same_settings(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

termios fresh_settings()
{
    PtySession cat("/bin/cat");
    return cat.attributes();
}

}  // namespace testsupport

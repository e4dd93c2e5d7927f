#include "vantrel/terminal_side.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "vantrel/key_sequence.h"

namespace vantrel {

namespace {

// Shared with the signal handlers. g_saved and g_raw_mode are written only
// while g_raw is 0, so a handler that sees g_raw set reads settled values.
volatile std::sig_atomic_t g_raw = 0;
termios g_saved{};     // the settings to put back
termios g_raw_mode{};  // the settings of a key read

void restore_if_raw()
{
    if (g_raw) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
}

// Ctrl-C, SIGTERM, SIGHUP, SIGQUIT: put the settings back, then die of the
// same signal with its default action, so the exit status tells what ended us.
extern "C" void on_fatal_signal(int sig)
{
    restore_if_raw();
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    raise(sig);  // delivered as soon as the handler returns
}

// The SIGTSTP action as installed, put back after each stop.
struct sigaction g_suspend_action{};

// Ctrl-Z: put the settings back and stop by SIGTSTP's own default action,
// so that the shell sees a stop by SIGTSTP. In an orphaned process group
// the system discards that stop on purpose, and the program goes on. After
// the stop, the handler and raw mode (in a key read) come back.
extern "C" void on_suspend(int sig)
{
    const int saved_errno = errno;
    restore_if_raw();
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    sigset_t suspend, before;
    sigemptyset(&suspend);
    sigaddset(&suspend, sig);
    sigprocmask(SIG_UNBLOCK, &suspend, &before);
    raise(sig);  // stopped here until SIGCONT
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigaction(sig, &g_suspend_action, nullptr);
    if (g_raw) tcsetattr(STDIN_FILENO, TCSANOW, &g_raw_mode);
    errno = saved_errno;
}

// A stop by another signal (SIGSTOP, say) leaves raw mode set, and the shell
// may change the settings while we are stopped: raw mode comes back on SIGCONT.
extern "C" void on_continue(int)
{
    const int saved_errno = errno;
    if (g_raw) tcsetattr(STDIN_FILENO, TCSANOW, &g_raw_mode);
    errno = saved_errno;
}

constexpr int fatal_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

struct Handler {
    int sig;
    void (*handler)(int);
    int flags;
};

constexpr Handler handlers[] = {
    {SIGINT, on_fatal_signal, 0},  {SIGTERM, on_fatal_signal, 0},
    {SIGHUP, on_fatal_signal, 0},  {SIGQUIT, on_fatal_signal, 0},
    {SIGTSTP, on_suspend, SA_RESTART}, {SIGCONT, on_continue, SA_RESTART},
};

struct sigaction g_previous[std::size(handlers)];

void install_handlers()
{
    for (std::size_t n = 0; n < std::size(handlers); ++n) {
        sigaction(handlers[n].sig, nullptr, &g_previous[n]);
        // A signal ignored by whoever started us stays ignored (nohup, a shell
        // without job control).
        if (g_previous[n].sa_handler == SIG_IGN) continue;
        struct sigaction act{};
        act.sa_handler = handlers[n].handler;
        sigemptyset(&act.sa_mask);
        for (int sig : fatal_signals) sigaddset(&act.sa_mask, sig);
        act.sa_flags = handlers[n].flags;
        if (handlers[n].sig == SIGTSTP) g_suspend_action = act;
        sigaction(handlers[n].sig, &act, nullptr);
    }
}

void remove_handlers()
{
    for (std::size_t n = 0; n < std::size(handlers); ++n)
        sigaction(handlers[n].sig, &g_previous[n], nullptr);
}

// Raw mode for the span of one key read; the settings come back when it
// ends, by return or by exception.
class RawMode {
public:
    explicit RawMode(const termios& saved)
    {
        g_saved = saved;
        g_raw_mode = saved;
        g_raw_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);  // ISIG stays
        g_raw_mode.c_cc[VMIN] = 1;
        g_raw_mode.c_cc[VTIME] = 0;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        g_raw = 1;  // before the change, so that a signal in between restores
        tcsetattr(STDIN_FILENO, TCSANOW, &g_raw_mode);
    }
    ~RawMode()
    {
        tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
        g_raw = 0;  // after the change, for the same reason
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;
};

// One byte from the keyboard; false at end of input or when the read
// failed, with the reason in `failure`.
bool read_byte(char& c, std::error_code& failure)
{
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n == 1) return true;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failure = std::error_code(errno, std::generic_category());
        return false;
    }
}

// Whether a byte arrives within the time that the codes of one key take.
bool byte_follows()
{
    constexpr int follow_ms = 100;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    for (;;) {
        const int r = poll(&p, 1, follow_ms);
        if (r < 0 && errno == EINTR) continue;
        return r > 0 && (p.revents & POLLIN) != 0;
    }
}

}  // namespace

TerminalSide::TerminalSide() { install_handlers(); }

TerminalSide::~TerminalSide()
{
    flush();
    remove_handlers();
}

void TerminalSide::write(std::string_view text)
{
    constexpr std::size_t chunk = 1 << 14;
    if (out_.size() + text.size() < chunk) {
        out_ += text;
        return;
    }
    flush();
    write_all(text);  // a long text goes out as it is
}

void TerminalSide::flush()
{
    write_all(out_);
    out_.clear();
}

void TerminalSide::write_all(std::string_view text)
{
    if (write_failure_) return;  // nothing more is shown after a failure
    while (!text.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            write_failure_ = std::error_code(n < 0 ? errno : EIO, std::generic_category());
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::optional<std::string> TerminalSide::read_line()
{
    for (;;) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();  // part of the line end
            return line;
        }
        char buf[4096];
        const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        if (n > 0) {
            pending_.append(buf, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (n < 0) {
                read_failure_ = std::error_code(errno, std::generic_category());
                return std::nullopt;
            }
            // End of input: a last unfinished line still counts, then
            // nothing more.
            if (pending_.empty()) return std::nullopt;
            std::string line;
            line.swap(pending_);
            if (line.back() == '\r') line.pop_back();
            return line;
        }
    }
}

std::optional<char> TerminalSide::read_key()
{
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) {
        read_failure_ = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    // Raw before the prompt is shown: a key typed as soon as it appears is
    // then neither echoed nor held back for a line end.
    const RawMode raw(saved);
    flush();
    if (write_failure_) return std::nullopt;
    std::string key;
    char c = 0;
    if (!read_byte(c, read_failure_)) return std::nullopt;
    key += c;
    while (!key_complete(key) && byte_follows() && read_byte(c, read_failure_)) key += c;
    return key.front() == '\r' ? enter_key : key.front();
}

}  // namespace vantrel

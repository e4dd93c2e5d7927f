#include "vantrel/terminal_side.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <memory>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/descriptor_io.h"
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

// The signals whose default action ends the program and that a handler
// can catch: put the settings back, then die of the same signal with its
// default action, so the exit status tells what ended us. The real-time
// signals, from SIGRTMIN to SIGRTMAX, are fatal too.
constexpr int fatal_signals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

template <class Each>
void for_each_fatal_signal(Each each)
{
    for (const int sig : fatal_signals) each(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) each(sig);
}

extern "C" void on_fatal_signal(int sig)
{
    restore_if_raw();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    // Delivered as soon as the handler returns; a fault (SIGSEGV, SIGBUS)
    // comes again from the same instruction, now with its default action.
    raise(sig);
}

// The SIGTSTP action as installed, put back after each stop.
struct sigaction g_suspend_action {};

// Ctrl-Z: put the settings back and stop by SIGTSTP's own default action,
// so that the shell sees a stop by SIGTSTP. In an orphaned process group
// the system discards that stop on purpose, and the program goes on. After
// the stop, the handler and raw mode (in a key read) come back.
extern "C" void on_suspend(int sig)
{
    const int saved_errno = errno;
    restore_if_raw();
    struct sigaction dfl {};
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

// The actions before ours, put back when the side goes; by signal number.
struct sigaction g_previous[NSIG];
bool g_installed[NSIG] = {};

// A stack of its own for the handlers, so that they run even when the
// program's stack has overflowed (SIGSEGV).
constexpr std::size_t handler_stack_size = std::size_t{1} << 16;
std::unique_ptr<char[]> g_handler_stack;
stack_t g_previous_handler_stack{};

void install(int sig, void (*handler)(int), int flags, const sigset_t& mask)
{
    if (sig <= 0 || sig >= NSIG || sigaction(sig, nullptr, &g_previous[sig]) != 0) return;
    // A signal ignored by whoever started us stays ignored (nohup, a shell
    // without job control, `trap '' PIPE`).
    if (g_previous[sig].sa_handler == SIG_IGN) return;
    struct sigaction act {};
    act.sa_handler = handler;
    act.sa_mask = mask;
    act.sa_flags = flags | SA_ONSTACK;
    if (sig == SIGTSTP) g_suspend_action = act;
    g_installed[sig] = sigaction(sig, &act, nullptr) == 0;
}

void install_handlers()
{
    g_handler_stack = std::make_unique<char[]>(handler_stack_size);
    stack_t own{};
    own.ss_sp = g_handler_stack.get();
    own.ss_size = handler_stack_size;
    sigaltstack(&own, &g_previous_handler_stack);
    // While one handler runs, no fatal signal interrupts it.
    sigset_t mask;
    sigemptyset(&mask);
    for_each_fatal_signal([&mask](int sig) { sigaddset(&mask, sig); });
    for_each_fatal_signal([&mask](int sig) { install(sig, on_fatal_signal, 0, mask); });
    install(SIGTSTP, on_suspend, SA_RESTART, mask);
    install(SIGCONT, on_continue, SA_RESTART, mask);
}

void remove_handlers()
{
    for (int sig = 1; sig < NSIG; ++sig) {
        if (g_installed[sig]) sigaction(sig, &g_previous[sig], nullptr);
        g_installed[sig] = false;
    }
    sigaltstack(&g_previous_handler_stack, nullptr);
    g_handler_stack.reset();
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

// Whether a byte arrives within `wait_ms` milliseconds (0: is one there).
bool byte_follows(int wait_ms)
{
    pollfd p{STDIN_FILENO, POLLIN, 0};
    for (;;) {
        const int r = poll(&p, 1, wait_ms);
        if (r < 0 && errno == EINTR) continue;
        return r > 0 && (p.revents & POLLIN) != 0;
    }
}

// The time that the codes of one key take to follow each other.
constexpr int key_follow_ms = 100;

// The editing characters and echo of the terminal's canonical mode, as its
// settings have them now.
LineKeys line_keys(const termios& t)
{
    const auto key = [&t](int index) { return t.c_cc[index] == _POSIX_VDISABLE ? -1 : int{t.c_cc[index]}; };
    const bool extended = (t.c_lflag & IEXTEN) != 0;
    LineKeys keys;
    keys.erase = key(VERASE);
    keys.kill = key(VKILL);
    keys.word_erase = extended ? key(VWERASE) : -1;
    keys.end_of_file = key(VEOF);
    keys.echo = (t.c_lflag & ECHO) != 0;
    keys.echo_erase = (t.c_lflag & ECHOE) != 0;
    keys.echo_kill = (t.c_lflag & ECHOK) != 0;
    keys.echo_kill_erase = (t.c_lflag & ECHOKE) != 0;
    keys.echo_control = (t.c_lflag & ECHOCTL) != 0;
    keys.utf8 = (t.c_iflag & IUTF8) != 0;
    return keys;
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
        const ssize_t n = platform::write_waiting(STDOUT_FILENO, text.data(), text.size());
        if (n <= 0) {
            write_failure_ = std::error_code(n < 0 ? errno : EIO, std::generic_category());
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool TerminalSide::read_more(bool echoed)
{
    if (at_end_ || read_failure_) return false;
    char buf[4096];
    const ssize_t n = platform::read_waiting(STDIN_FILENO, buf, sizeof buf);
    if (n < 0) {
        read_failure_ = std::error_code(errno, std::generic_category());
        return false;
    }
    if (n == 0) {
        at_end_ = true;  // the terminal gives no more after its Ctrl-D
        return false;
    }
    typed_.add(std::string_view(buf, static_cast<std::size_t>(n)), echoed);
    return true;
}

void TerminalSide::read_what_is_there(bool echoed)
{
    while (byte_follows(0) && read_more(echoed)) {
    }
}

std::optional<std::string> TerminalSide::read_line()
{
    // What came in during a key read is edited as the terminal edits a line.
    termios settings{};
    if (tcgetattr(STDIN_FILENO, &settings) == 0 && (settings.c_lflag & ICANON) != 0)
        typed_.set_line_keys(line_keys(settings));
    for (;;) {
        if (typed_.has_line() || (at_end_ && !typed_.empty())) {
            // A line that came in during a key read was not echoed: it shows
            // now, as the terminal shows a line typed at its prompt. At the
            // end of the input, a last unfinished line still counts.
            Taken line = typed_.take_line();
            write(line.unshown);
            if (line.end_of_input) {
                // The end-of-file key: typed, the program's read would have
                // given nothing, and it would read no more.
                at_end_ = true;
                typed_.clear();
                if (line.bytes.empty()) return std::nullopt;
            }
            if (!line.bytes.empty() && line.bytes.back() == '\n') line.bytes.pop_back();
            if (!line.bytes.empty() && line.bytes.back() == '\r') line.bytes.pop_back();  // part of the line end
            return std::move(line.bytes);
        }
        if (at_end_ || read_failure_) return std::nullopt;
        // The start of a line typed ahead shows before the terminal takes
        // the rest of it in its own settings, with its echo and line editing.
        write(typed_.show_all());
        flush();
        read_more(true);
    }
}

std::optional<char> TerminalSide::read_key()
{
    // The prompt is out before raw mode, so that a write that ends the
    // program (SIGPIPE, SIGXFSZ) leaves the terminal as it was.
    flush();
    if (write_failure_) return std::nullopt;
    // Whole lines typed since the last read came in with the terminal's echo.
    read_what_is_there(true);
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) {
        read_failure_ = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    const RawMode raw(saved);
    // One key, from what was typed ahead first; the rest stays for the reads
    // that follow.
    if (typed_.empty() && !read_more(false)) return std::nullopt;
    while (!typed_.has_key() && byte_follows(key_follow_ms) && read_more(false)) {
    }
    const Taken key = typed_.take_key();
    // What has come in raw mode is read before the terminal's own settings
    // come back, which would hand it to the next line read as one block.
    read_what_is_there(false);
    return key.bytes.front() == '\r' ? enter_key : key.bytes.front();
}

}  // namespace vantrel

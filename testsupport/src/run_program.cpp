#include "testsupport/run_program.h"

#include "testsupport/program_command.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe make_pipe()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    return {fds[0], fds[1]};
}

void close_fd(int& fd)
{
    if (fd >= 0) close(fd);
    fd = -1;
}

// In the child: puts `fd` in place of `target`, or leaves `target` closed.
void place(int fd, int target)
{
    if (fd < 0) {
        close(target);
    } else if (fd == target) {
        fcntl(fd, F_SETFD, 0);
    } else if (dup2(fd, target) < 0) {
        _exit(126);
    }
}

// The program's three standard streams: the descriptors it is given
// (-1: left closed) and the ends that the test keeps.
struct Streams {
    int child_in = -1;
    int child_out = -1;
    int child_err = -1;
    int to_input = -1;  // writes the input, unless it comes from a file
    int from_out = -1;  // reads standard output, for Output::pipe
    int from_err = -1;
};

Streams open_streams(const RunSetup& setup)
{
    Streams s;
    if (!setup.input_path.empty()) {
        s.child_in = open(setup.input_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (s.child_in < 0) throw std::runtime_error("cannot open " + setup.input_path);
    } else {
        const Pipe in = make_pipe();
        s.child_in = in.read;
        s.to_input = in.write;
    }
    switch (setup.output) {
    case Output::pipe: {
        const Pipe out = make_pipe();
        s.child_out = out.write;
        s.from_out = out.read;
        break;
    }
    case Output::dev_full: s.child_out = open("/dev/full", O_WRONLY | O_CLOEXEC); break;
    case Output::closed: break;
    case Output::closed_pipe: {
        Pipe out = make_pipe();
        s.child_out = out.write;
        close_fd(out.read);
        break;
    }
    }
    const Pipe err = make_pipe();
    s.child_err = err.write;
    s.from_err = err.read;
    return s;
}

// Starts the program on its streams, then closes the test's copies of them.
pid_t start(const std::string& path, const RunSetup& setup, Streams& s)
{
    // Made before fork: the child only places its streams and execs.
    const std::vector<std::string> command = program_command(path, setup.args);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        place(s.child_in, STDIN_FILENO);
        if (setup.nonblocking_input) fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
        place(s.child_out, STDOUT_FILENO);
        // A preloaded library that opens a file as it starts (faketime's
        // shared memory, say) would be given the closed descriptor, and the
        // program's writes would go there: run such a case without it.
        if (s.child_out < 0) unsetenv("LD_PRELOAD");
        place(s.child_err, STDERR_FILENO);
        signal(SIGPIPE, setup.ignore_sigpipe ? SIG_IGN : SIG_DFL);
        if (setup.address_space != 0) {
            const rlimit limit{setup.address_space, setup.address_space};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (setup.stack_limit != 0) {
            const rlimit limit{setup.stack_limit, setup.stack_limit};
            setrlimit(RLIMIT_STACK, &limit);
        }
        exec_command(command);
        _exit(127);
    }
    close_fd(s.child_in);
    close_fd(s.child_out);
    close_fd(s.child_err);
    if (s.to_input >= 0) fcntl(s.to_input, F_SETFL, O_NONBLOCK);
    return pid;
}

// Writes what the input pipe takes now of the input not yet written.
void feed_input(const RunSetup& setup, Streams& s, std::size_t& written)
{
    static const std::string lines(4096, '\n');
    const std::string_view rest =
        setup.endless_input ? std::string_view(lines) : std::string_view(setup.input).substr(written);
    if (rest.empty()) {
        close_fd(s.to_input);
        return;
    }
    const ssize_t n = write(s.to_input, rest.data(), rest.size());
    if (n > 0 && !setup.endless_input) written += static_cast<std::size_t>(n);
    if (n < 0 && errno != EAGAIN && errno != EINTR) close_fd(s.to_input);
}

// Takes what standard output and standard error have now, waiting a few
// milliseconds for it.
void collect_output(Streams& s, ProgramRun& run)
{
    pollfd fds[2] = {{s.from_out, POLLIN, 0}, {s.from_err, POLLIN, 0}};
    poll(fds, 2, 5);
    std::string* into[2] = {&run.out, &run.err};
    int* from[2] = {&s.from_out, &s.from_err};
    for (int k = 0; k < 2; ++k) {
        if (*from[k] < 0 || (fds[k].revents & (POLLIN | POLLHUP)) == 0) continue;
        char buf[65536];
        const ssize_t n = read(*from[k], buf, sizeof buf);
        if (n > 0) into[k]->append(buf, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) close_fd(*from[k]);
    }
}

// Whether the program has ended (its status and memory then in `run`);
// kills it once the timeout has passed.
bool ended(pid_t pid, Clock::time_point deadline, ProgramRun& run)
{
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, WNOHANG, &usage) == pid) {
        run.status = status;
        run.max_rss_kb = usage.ru_maxrss;
        return true;
    }
    if (Clock::now() > deadline) {
        kill(pid, SIGKILL);
        run.timed_out = true;
    }
    return false;
}

}  // namespace

int ProgramRun::exit_code() const { return !timed_out && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

int ProgramRun::end_signal() const { return WIFSIGNALED(status) ? WTERMSIG(status) : 0; }

ProgramRun run_program(const std::string& path, const RunSetup& setup)
{
    // A write of the input into a program that has stopped reading must
    // give EPIPE here, not end the test.
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &before);

    Streams streams = open_streams(setup);
    const pid_t pid = start(path, setup, streams);
    ProgramRun run;
    std::size_t written = 0;
    const auto input_from = Clock::now() + setup.input_delay;
    const auto deadline = Clock::now() + setup.timeout;
    bool done = false;
    while (!done || streams.from_out >= 0 || streams.from_err >= 0) {
        if (!done && ended(pid, deadline, run)) {
            done = true;
            close_fd(streams.to_input);
        }
        if (streams.to_input >= 0 && Clock::now() >= input_from) feed_input(setup, streams, written);
        collect_output(streams, run);
    }
    close_fd(streams.to_input);
    sigaction(SIGPIPE, &before, nullptr);
    return run;
}

ScratchFile::ScratchFile(const std::string& name, const std::string& content, bool executable)
    : path_((std::filesystem::temp_directory_path() / (name + "." + std::to_string(getpid()))).string())
{
    std::ofstream(path_, std::ios::binary) << content;
    if (executable) std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
}

ScratchFile::~ScratchFile() { std::remove(path_.c_str()); }

}  // namespace testsupport

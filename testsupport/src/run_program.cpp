#include "testsupport/run_program.h"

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

}  // namespace

ProgramRun run_program(const std::string& path, const RunSetup& setup)
{
    // A write of the input into a program that has stopped reading must
    // give EPIPE here, not end the test.
    struct sigaction ignore{}, before{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &before);

    int in_fd = -1;
    Pipe in;
    if (!setup.input_path.empty()) {
        in_fd = open(setup.input_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (in_fd < 0) throw std::runtime_error("cannot open " + setup.input_path);
    } else {
        in = make_pipe();
        in_fd = in.read;
    }
    Pipe out;
    int out_fd = -1;
    switch (setup.output) {
    case Output::pipe:
        out = make_pipe();
        out_fd = out.write;
        break;
    case Output::dev_full:
        out_fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
        break;
    case Output::closed: break;
    case Output::closed_pipe:
        out = make_pipe();
        out_fd = out.write;
        close_fd(out.read);
        break;
    }
    Pipe err = make_pipe();

    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        place(in_fd, STDIN_FILENO);
        if (setup.nonblocking_input) fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
        place(out_fd, STDOUT_FILENO);
        // A preloaded library that opens a file as it starts (faketime's
        // shared memory, say) would be given the closed descriptor, and the
        // program's writes would go there: run such a case without it.
        if (out_fd < 0) unsetenv("LD_PRELOAD");
        place(err.write, STDERR_FILENO);
        signal(SIGPIPE, setup.ignore_sigpipe ? SIG_IGN : SIG_DFL);
        if (setup.address_space != 0) {
            const rlimit limit{setup.address_space, setup.address_space};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (setup.stack_limit != 0) {
            const rlimit limit{setup.stack_limit, setup.stack_limit};
            setrlimit(RLIMIT_STACK, &limit);
        }
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const std::string& arg : setup.args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    if (setup.input_path.empty()) close_fd(in.read);
    else close_fd(in_fd);
    close_fd(out.write);
    if (setup.output == Output::dev_full) close_fd(out_fd);
    close_fd(err.write);
    if (in.write >= 0) fcntl(in.write, F_SETFL, O_NONBLOCK);

    ProgramRun run;
    std::size_t written = 0;
    const std::string lines(4096, '\n');
    const auto input_from = Clock::now() + setup.input_delay;
    const auto deadline = Clock::now() + setup.timeout;
    bool ended = false;
    while (!ended || out.read >= 0 || err.read >= 0) {
        if (!ended) {
            int status = 0;
            rusage usage{};
            if (wait4(pid, &status, WNOHANG, &usage) == pid) {
                ended = true;
                run.status = status;
                run.max_rss_kb = usage.ru_maxrss;
                close_fd(in.write);
            } else if (Clock::now() > deadline) {
                kill(pid, SIGKILL);
                run.timed_out = true;
            }
        }
        if (in.write >= 0 && Clock::now() >= input_from) {
            const std::string_view rest = setup.endless_input ? std::string_view(lines)
                                                              : std::string_view(setup.input).substr(written);
            if (rest.empty()) {
                close_fd(in.write);
            } else {
                const ssize_t n = write(in.write, rest.data(), rest.size());
                if (n > 0 && !setup.endless_input) written += static_cast<std::size_t>(n);
                if (n < 0 && errno != EAGAIN && errno != EINTR) close_fd(in.write);
            }
        }
        pollfd fds[2] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
        poll(fds, 2, 5);
        std::string* into[2] = {&run.out, &run.err};
        int* from[2] = {&out.read, &err.read};
        for (int k = 0; k < 2; ++k) {
            if (*from[k] < 0 || (fds[k].revents & (POLLIN | POLLHUP)) == 0) continue;
            char buf[65536];
            const ssize_t n = read(*from[k], buf, sizeof buf);
            if (n > 0) into[k]->append(buf, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR) close_fd(*from[k]);
        }
    }
    close_fd(in.write);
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

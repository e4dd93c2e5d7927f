#include "testsupport/input_wait.h"

#include <fstream>
#include <string>
#include <thread>

#include <sys/syscall.h>

namespace testsupport {

long reads_done(pid_t pid)
{
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    long value = 0;
    while (io >> key >> value)
        if (key == "syscr:") return value;
    return -1;
}

bool blocked_on_input(pid_t pid)
{
    // The first two fields are the system call's number (read's differs
    // between machines: 0 on x86-64, 63 on arm64) and its first argument,
    // the file descriptor. Under an emulator the call is the host's.
#ifdef MAA_HOST_SYS_READ
    const long read_call = MAA_HOST_SYS_READ;
#else
    const long read_call = SYS_read;
#endif
    std::ifstream sc("/proc/" + std::to_string(pid) + "/syscall");
    std::string nr, fd;
    return (sc >> nr >> fd) && nr == std::to_string(read_call) && fd == "0x0";
}

bool wait_for_input(const PtySession& s, long after, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (reads_done(s.pid()) >= after && blocked_on_input(s.pid())) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

bool InputWaiter::wait(std::chrono::milliseconds timeout)
{
    const bool waiting = wait_for_input(session_, done_, timeout);
    done_ = reads_done(session_.pid()) + 1;
    return waiting;
}

}  // namespace testsupport

#include "platform/descriptor_io.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace platform {

namespace {

// Does the transfer until it gives a count or fails other than by EINTR or
// by having to wait; then waits for `events` on the descriptor (or for it
// to hang up or fail, which the next try reports) and tries again.
template <class Transfer>
ssize_t waiting(int fd, short events, Transfer transfer)
{
    for (;;) {
        const ssize_t n = transfer();
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        pollfd p{fd, events, 0};
        while (poll(&p, 1, -1) < 0 && errno == EINTR) {
        }
    }
}

}  // namespace

ssize_t read_waiting(int fd, char* buffer, std::size_t size)
{
    return waiting(fd, POLLIN, [&] { return read(fd, buffer, size); });
}

ssize_t write_waiting(int fd, const char* text, std::size_t size)
{
    return waiting(fd, POLLOUT, [&] { return write(fd, text, size); });
}

}  // namespace platform

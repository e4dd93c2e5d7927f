#include "platform/descriptor_io.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace platform {

namespace {

bool would_block(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Waits until the descriptor is ready for `events` (or has hung up or
// failed, which the next read or write then reports).
void wait_until_ready(int fd, short events)
{
    pollfd p{fd, events, 0};
    while (poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
}

}  // namespace

ssize_t read_waiting(int fd, char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t n = read(fd, buffer, size);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (!would_block(errno)) return -1;
        wait_until_ready(fd, POLLIN);
    }
}

ssize_t write_waiting(int fd, const char* text, std::size_t size)
{
    for (;;) {
        const ssize_t n = write(fd, text, size);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (!would_block(errno)) return -1;
        wait_until_ready(fd, POLLOUT);
    }
}

}  // namespace platform

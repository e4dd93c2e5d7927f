// Reads and writes on a file descriptor that whoever started the program may
// have left non-blocking (O_NONBLOCK, as some job runners and editors do):
// where the descriptor has nothing to give or no room yet, the call waits
// for it with poll and tries again, so that the program goes on as with a
// blocking descriptor. An interrupted call (EINTR) is tried again.
#pragma once

#include <cstddef>

#include <sys/types.h>

namespace platform {

// As read(2): the count of bytes read, 0 at the end of the input, or -1
// with errno set when the read failed.
ssize_t read_waiting(int fd, char* buffer, std::size_t size);

// As write(2): the count of bytes written, or -1 with errno set when the
// write failed.
ssize_t write_waiting(int fd, const char* text, std::size_t size);

}  // namespace platform

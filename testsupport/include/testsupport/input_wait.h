// Waiting until a program on a pseudo-terminal blocks reading its input:
// it has taken what was typed and wants more. Read from /proc, so that a
// test types a reply when the program reads it, not when a prompt shows.
#pragma once

#include <chrono>

#include <sys/types.h>

#include "testsupport/pty_session.h"

namespace testsupport {

// The count of read calls the program has finished (from /proc/PID/io), or
// -1 if it cannot be seen.
long reads_done(pid_t pid);

// Whether the program is blocked reading its standard input.
bool blocked_on_input(pid_t pid);

// Waits until the program has finished `after` reads or more and is blocked
// reading its input again.
bool wait_for_input(const PtySession& s, long after, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Waits for a program's reads one reply at a time.
class InputWaiter {
public:
    explicit InputWaiter(const PtySession& session) : session_(session) {}

    // Waits until the program has finished the read it was blocked in at the
    // last wait (at the first, any read) and blocks reading again.
    bool wait(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    const PtySession& session_;
    long done_ = 0;
};

}  // namespace testsupport

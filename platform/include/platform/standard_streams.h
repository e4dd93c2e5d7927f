// The program's standard input and output as streams over FdStreambuf's,
// for a console side over streams (platform::StreamSide).
#pragma once

#include <istream>
#include <ostream>

#include <unistd.h>

#include "platform/fd_streambuf.h"

namespace platform {

struct StandardStreams {
    FdStreambuf input{STDIN_FILENO};
    FdStreambuf output{STDOUT_FILENO};
    std::istream in{&input};
    std::ostream out{&output};
};

}  // namespace platform

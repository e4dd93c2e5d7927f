// Console text over standard streams (or any streams, for tests).
#pragma once

#include <iosfwd>

#include "console.h"
#include "console_io.h"

namespace quorrel {

class StreamIo final : public ConsoleIo {
public:
    StreamIo(std::istream& in, std::ostream& out, std::ostream& err);
    void write(std::string_view text) override;
    void flush() override;
    // A line of any length is read whole.
    std::optional<std::string> read_line() override;
    void note(std::string_view text) override;

private:
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
};

// What the console does for this process's standard streams: a terminal on
// standard input echoes replies itself, otherwise the console echoes them;
// screen control codes go out only to a terminal.
ConsoleSettings settings_for_standard_streams();

}  // namespace quorrel

// Where the console's text goes and where its reply lines come from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorrel {

class ConsoleIo {
public:
    virtual ~ConsoleIo() = default;
    virtual void write(std::string_view text) = 0;
    virtual void flush() = 0;
    // The next line, without its line end; nothing at end of input.
    virtual std::optional<std::string> read_line() = 0;
    // A note for the operator outside the dialogue (standard error).
    virtual void note(std::string_view text) = 0;
};

}  // namespace quorrel

// One side of a program's console: where the dialogue's text goes and where
// its typed lines come from (a terminal, a script on standard input, ...).
// The program's console (prompts, echo, numbers) holds a side and does the
// rest; a program that reads single keys extends this with a key read.
//
// No operation throws to end the program: a read that gives nothing has
// reached the end of the input or failed, and read_failure() tells which; a
// write that fails leaves its reason in write_failure(), and a side writes
// nothing more after it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

class ConsoleSide {
public:
    virtual ~ConsoleSide() = default;
    // Takes text exactly as given; it may be held until flush().
    virtual void write(std::string_view text) = 0;
    // Puts everything written so far out.
    virtual void flush() = 0;
    // The next typed line, without its line end (a carriage return right
    // before it belongs to the line end); nothing at the end of the input or
    // when the read failed.
    virtual std::optional<std::string> read_line() = 0;
    // Why the last read or write failed; empty while none has.
    virtual std::error_code read_failure() const = 0;
    virtual std::error_code write_failure() const = 0;
};

}  // namespace platform

// The one console that the dialogues use: print text, read a number typed
// on a line (with its prompt, shown again after bad text), read a key. It is
// also the way out for the core's trace lines and the prelude's read of P.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "maa/trace.h"
#include "maa/word.h"
#include "vantrel/number_scan.h"

namespace vantrel {

// Thrown by any read when the input has ended; the program then ends.
class EndOfInput : public std::runtime_error {
public:
    EndOfInput() : std::runtime_error("end of input") {}
};

// The value read_key returns for the Enter key.
inline constexpr char enter_key = '\n';

class Console : public maa::TraceSink {
public:
    // print(text), from TraceSink, prints text exactly as given.

    // Each read prints its prompt (which may be empty), then takes the next
    // number from the typed lines; the rest of a line stays for the next read.
    maa::Word read_hex32(std::string_view prompt);     // "%lX"
    std::uint16_t read_hex16(std::string_view prompt) final;  // "%X"
    std::int16_t read_dec16(std::string_view prompt);   // "%d"

    // Waits for one key press and returns its first character (enter_key
    // for Enter). Never answered by what is left of a typed line.
    virtual char read_key() = 0;

    // Puts everything printed so far on the screen.
    virtual void flush() {}

protected:
    // The next typed line, without its line end; nothing at end of input.
    virtual std::optional<std::string> next_line() = 0;

private:
    std::int64_t read_number(NumberFormat format, std::string_view prompt);

    std::string line_;  // the line that numbers are being taken from
    std::size_t pos_ = 0;
};

}  // namespace vantrel

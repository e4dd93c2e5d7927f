// The one console that the dialogues use: print text, read a number typed
// on a line (with its prompt, shown again after bad text), read a key. It is
// also the way out for the core's trace lines and the prelude's read of P.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "maa/trace.h"
#include "maa/word.h"
#include "vantrel/number_scan.h"

namespace vantrel {

// Ending the program from deep inside a dialogue: thrown by the console,
// and caught by run_vantrel, which prints the note and returns the status.
// A plain type, not an exception class, so that no catch of std::exception
// can take it on the way.
enum class ExitStatus : int {
    quit = 0,          // choice 6
    end_of_input = 1,  // no line or key left to read
};

struct ProgramEnd {
    ExitStatus status;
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
    char read_key();

    // Puts everything printed so far on the screen.
    virtual void flush() {}

protected:
    // The next typed line, without its line end; nothing at end of input.
    virtual std::optional<std::string> next_line() = 0;
    // The next key press, as read_key returns it; nothing at end of input.
    virtual std::optional<char> next_key() = 0;

private:
    // The input has ended: ends the program (ProgramEnd).
    [[noreturn]] void end_of_input();

    std::int64_t read_number(NumberFormat format, std::string_view prompt);

    std::string line_;  // the line that numbers are being taken from
    std::size_t pos_ = 0;
};

}  // namespace vantrel

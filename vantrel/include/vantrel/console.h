// The one console that the dialogues use: print text, read a number typed
// on a line (with its prompt, shown again after bad text), read a key. It is
// also the way out for the core's trace lines and the prelude's read of P.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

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
    io_error = 3,      // reading the input or writing the output failed
};

// Which way the failed transfer of an io_error went.
enum class IoFault { none, read, write };

struct ProgramEnd {
    ExitStatus status;
    IoFault fault = IoFault::none;
    std::error_code error = {};  // why the read or write failed
};

// The line for standard error at the end of the program, such as
// "vantrel: write error: No space left on device\n"; empty after choice 6.
std::string end_note(const ProgramEnd& end);

// The value read_key returns for the Enter key.
inline constexpr char enter_key = '\n';

class Console : public maa::TraceSink {
public:
    // Prints text exactly as given. A failed write ends the program
    // (ProgramEnd), here or at the flush that writes the text.
    void print(std::string_view text) final;

    // Each read prints its prompt (which may be empty), then takes the next
    // number from the typed lines; the rest of a line stays for the next read.
    maa::Word read_hex32(std::string_view prompt);     // "%lX"
    std::uint16_t read_hex16(std::string_view prompt) final;  // "%X"
    std::int16_t read_dec16(std::string_view prompt);   // "%d"

    // Waits for one key press and returns its first character (enter_key
    // for Enter). Never answered by what is left of a typed line.
    char read_key();

    // Puts everything printed so far on the screen.
    void flush();

protected:
    // What each side does. None of these throws ProgramEnd: a read that
    // gives nothing has reached the end of the input or failed, and
    // read_failure() tells which; a write that fails leaves its reason in
    // write_failure().

    // The next typed line, without its line end.
    virtual std::optional<std::string> next_line() = 0;
    // The next key press, as read_key returns it.
    virtual std::optional<char> next_key() = 0;
    // Takes printed text; it may be held until flush_out().
    virtual void write_out(std::string_view text) = 0;
    virtual void flush_out() = 0;
    // Why the last read or write failed; empty while none has.
    virtual std::error_code read_failure() const = 0;
    virtual std::error_code write_failure() const = 0;

private:
    // A read gave nothing: ends the program (ProgramEnd) once what was
    // printed is out, at the end of the input or after a failed read.
    [[noreturn]] void input_ended();
    void check_output();
    void release_line();

    std::int64_t read_number(NumberFormat format, std::string_view prompt);

    std::string line_;  // the line that numbers are being taken from
    std::size_t pos_ = 0;
};

}  // namespace vantrel

// The operator's console: text with the wrap rule and a tracked cursor
// column, numbers, masks, reply lines read as numbers or text, the screen
// controls and the clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "quorrel/tick_clock.h"

namespace quorrel {

// Ending the program from deep inside a dialogue: thrown by the console,
// and caught by run_quorrel, which prints the note and returns the status.
// A plain type, not an exception class, so that no catch of std::exception
// can take it on the way.
enum class ExitStatus : int {
    quit = 0,          // choice 6
    end_of_input = 1,  // no reply line left to read
    overflow = 2,      // a numeric reply too large for its integer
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
// "quorrel: write error: No space left on device\n"; empty after choice 6
// and after an overflow, which the dialogue reports itself.
std::string end_note(const ProgramEnd& end);

// Where the console's text goes and where its reply lines come from. None
// of these throws ProgramEnd: a read that gives nothing has reached the end
// of the input or failed, and read_failure() tells which; a write that
// fails leaves its reason in write_failure().
class ConsoleIo {
public:
    virtual ~ConsoleIo() = default;
    virtual void write(std::string_view text) = 0;
    virtual void flush() = 0;
    // The next line, without its line end.
    virtual std::optional<std::string> read_line() = 0;
    // A note for the operator outside the dialogue (standard error).
    virtual void note(std::string_view text) = 0;
    // Why the last read or write failed; empty while none has.
    virtual std::error_code read_failure() const { return {}; }
    virtual std::error_code write_failure() const { return {}; }
};

struct ConsoleSettings {
    // Show each reply line taken, as a terminal would have echoed it (for
    // input that is not a terminal).
    bool echo_replies = false;
    // Send the clear-screen and text-mode codes (output is a terminal).
    bool screen_control = false;
};

class Console {
public:
    Console(ConsoleIo& io, TickClock& clock, ConsoleSettings settings);

    // Prints text at the cursor; a text that does not fit on the rest of
    // the line but fits on an empty one goes to a new line first. A failed
    // write ends the program (ProgramEnd), here or at the flush that
    // writes the text; so does a failed read.
    void print(std::string_view text);
    void end_line();
    // " 5 ", "-5 ".
    void print_number(std::int64_t n);
    // Through a mask such as "##.##".
    void print_masked(double value, std::string_view mask);

    // Prints the prompt as it is and reads a line's number into a signed
    // 16-bit integer. A number that does not fit is a numeric overflow: it
    // ends the program (ProgramEnd) after an "Overflow" line.
    std::int16_t read_number16(std::string_view prompt);
    // The same into a signed 32-bit integer.
    std::int32_t read_number32(std::string_view prompt);
    // Prints the prompt and "? ", reads a line and returns its text field.
    std::string read_text(std::string_view prompt);

    void clear_screen();
    void text_mode();

    // Puts everything printed so far on the screen.
    void flush();

    // A note for the operator outside the dialogue (standard error).
    void note(std::string_view text);

    // The time of day in seconds, in whole ticks since midnight, with the
    // offset of local time from UTC.
    ClockReading read_clock();

    std::size_t column() const { return column_; }

private:
    // Takes the next reply line. At the end of the input, or when the read
    // fails, it ends the line and the program (ProgramEnd).
    std::string take_line();
    std::int32_t read_number(std::string_view prompt, bool wide);
    void write(std::string_view text);

    ConsoleIo& io_;
    TickClock& clock_;
    ConsoleSettings settings_;
    std::size_t column_ = 0;
};

// Console text over streams: platform::FdStreambuf's over the standard input
// and output, or any streams for tests. The buffers of `in` and `out` are
// read and written directly, so that a failure is what the buffer reports: a
// std::system_error it throws (FdStreambuf's carries the system's error
// number), or a short write.
class StreamIo final : public ConsoleIo {
public:
    StreamIo(std::istream& in, std::ostream& out, std::ostream& err);
    void write(std::string_view text) override;
    void flush() override;
    // A line of any length is read whole; a carriage return right before
    // its line end belongs to the line end.
    std::optional<std::string> read_line() override;
    void note(std::string_view text) override;
    std::error_code read_failure() const override { return read_failure_; }
    std::error_code write_failure() const override { return write_failure_; }

private:
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    std::error_code read_failure_;
    std::error_code write_failure_;
};

// What the console does for this process's standard streams: a terminal on
// standard input echoes replies itself, otherwise the console echoes them;
// screen control codes go out only to a terminal that takes them (as TERM
// and its terminfo entry tell: not a dumb one).
ConsoleSettings settings_for_standard_streams();

}  // namespace quorrel

// The operator's console, over the side the program runs on (the standard
// streams, a terminal among them): text with the wrap rule and a tracked
// cursor column, numbers, masks, reply lines read as numbers or text, the
// screen controls and the clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/console_side.h"
#include "platform/program_end.h"
#include "quorrel/tick_clock.h"

namespace quorrel {

using platform::ExitStatus;
using platform::IoFault;
using platform::ProgramEnd;

struct ConsoleSettings {
    // Show each reply line taken, as a terminal would have echoed it (for
    // input that is not a terminal).
    bool echo_replies = false;
    // Send the clear-screen and text-mode codes (output is a terminal).
    bool screen_control = false;
};

class Console {
public:
    Console(platform::ConsoleSide& side, TickClock& clock, ConsoleSettings settings);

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

    // The value of that name in the table of the values is printed on the
    // line printed next: `marked` (see on_mark) is told, for the web page,
    // which marks that line when its picture shows the value.
    void mark(std::string_view name);
    // Tells `marked` each name marked, once everything printed before it is
    // on the screen. None: marks are dropped.
    void on_mark(std::function<void(std::string_view name)> marked) { marked_ = std::move(marked); }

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

    platform::ConsoleSide& side_;
    TickClock& clock_;
    ConsoleSettings settings_;
    std::size_t column_ = 0;
    std::function<void(std::string_view)> marked_;
};

// What the console does for this process's standard streams: a terminal on
// standard input echoes replies itself, otherwise the console echoes them;
// screen control codes go out only to a terminal that takes them (as TERM
// and its terminfo entry tell: not a dumb one).
ConsoleSettings settings_for_standard_streams();

}  // namespace quorrel

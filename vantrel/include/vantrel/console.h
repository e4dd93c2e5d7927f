// The one console that the dialogues use, over the side the program runs
// on (a terminal, a script): print text, read a number typed on a line
// (with its prompt, shown again after bad text), read a key. It is also the
// way out for the core's trace lines and the prelude's read of P.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "maa/trace.h"
#include "maa/word.h"
#include "platform/program_end.h"
#include "vantrel/keyed_side.h"
#include "vantrel/number_scan.h"

namespace vantrel {

using platform::ExitStatus;
using platform::IoFault;
using platform::ProgramEnd;

struct ConsoleSettings {
    // Show each line that numbers are taken from, as a terminal would have
    // echoed it (for a side that does not echo its typing itself).
    bool echo_lines = false;
};

class Console : public maa::TraceSink {
public:
    Console(KeyedSide& side, ConsoleSettings settings) : side_(side), settings_(settings) {}

    // Prints text exactly as given. A failed write ends the program
    // (ProgramEnd), here or at the flush that writes the text.
    void print(std::string_view text) final;

    // Each read prints its prompt (which may be empty), then takes the next
    // number from the typed lines; the rest of a line stays for the next read.
    maa::Word read_hex32(std::string_view prompt);            // "%lX"
    std::uint16_t read_hex16(std::string_view prompt) final;  // "%X"
    std::int16_t read_dec16(std::string_view prompt);         // "%d"

    // Waits for one key press and returns its first character (enter_key
    // for Enter). Never answered by what is left of a typed line.
    char read_key();

    // Puts everything printed so far on the screen.
    void flush();

    // Tells `marked` the name of each value marked as printed (the core's
    // trace and the dialogues mark the values the page's picture shows), once
    // everything printed before it is on the screen. None: marks are dropped.
    void on_mark(std::function<void(std::string_view name)> marked) { marked_ = std::move(marked); }
    void mark(std::string_view name) final;

private:
    // A read gave nothing: ends the program (ProgramEnd) once what was
    // printed is out, at the end of the input or after a failed read or
    // write.
    [[noreturn]] void input_ended();
    void check_output();
    void release_line();
    void take_line();

    std::int64_t read_number(NumberFormat format, std::string_view prompt);

    KeyedSide& side_;
    ConsoleSettings settings_;
    std::string line_;  // the line that numbers are being taken from
    std::size_t pos_ = 0;
    std::function<void(std::string_view)> marked_;
};

}  // namespace vantrel

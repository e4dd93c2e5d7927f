/*
 * Passes the dialogue's text to a ConsoleSide and reads replies from it, keeping the cursor column
 * so that text which would not fit starts a new line. Output goes through write, which checks for
 * failure each time, and a reply is read only after a flush, so the prompt is visible first.
 * Failed input or output, end of input and numeric overflow all leave as a thrown ProgramEnd.
 */
#include "quorrel/console.h"

#include <cstdlib>
#include <optional>

#include <unistd.h>

#include "quorrel/cells.h"
#include "quorrel/console_text.h"
#include "quorrel/terminal_type.h"

namespace quorrel {

Console::Console(platform::ConsoleSide& side, TickClock& clock, ConsoleSettings settings)
    : side_(side), clock_(clock), settings_(settings)
{
}

void Console::write(std::string_view text)
{
    side_.write(text);
    if (const std::error_code error = side_.write_failure())
        throw ProgramEnd{ExitStatus::io_error, IoFault::write, error};
}

void Console::flush()
{
    side_.flush();
    if (const std::error_code error = side_.write_failure())
        throw ProgramEnd{ExitStatus::io_error, IoFault::write, error};
}

void Console::mark(std::string_view name)
{
    // Without a listener a mark does nothing at all, not even the flush.
    if (!marked_) return;
    flush();
    marked_(name);
}

void Console::print(std::string_view text)
{
    if (needs_new_line(column_, text.size())) end_line();
    write(text);
    column_ = column_after(column_, text.size());
}

void Console::end_line()
{
    write("\n");
    column_ = 0;
}

void Console::print_number(std::int64_t n) { print(format_number(n)); }

void Console::print_masked(double value, std::string_view mask) { print(format_through_mask(value, mask)); }

std::string Console::take_line()
{
    flush();
    std::optional<std::string> line = side_.read_line();
    if (!line) {
        const std::error_code error = side_.read_failure();
        // Closes the line that the unanswered prompt left open, so that later output starts on a
        // line of its own.
        if (column_ != 0) end_line();
        flush();
        if (error) throw ProgramEnd{ExitStatus::io_error, IoFault::read, error};
        throw ProgramEnd{ExitStatus::end_of_input};
    }
    // Enter leaves the cursor at the start of the next line; a terminal has
    // shown the typing already.
    if (settings_.echo_replies) {
        write(*line);
        write("\n");
    }
    column_ = 0;
    return std::move(*line);
}

std::int32_t Console::read_number(std::string_view prompt, bool wide)
{
    print(prompt);
    // Fractions round, with halves to even: 2.5 gives 2, but 32767.5 rounds to 32768 and overflows
    // the 16-bit target. Text that is no number gives 0.
    const auto value = parse_numeric_reply(take_line(), wide ? NumericTarget::int32 : NumericTarget::int16);
    if (!value) {
        if (column_ != 0) end_line();
        print("Overflow");
        end_line();
        flush();
        throw ProgramEnd{ExitStatus::overflow};
    }
    return *value;
}

std::int16_t Console::read_number16(std::string_view prompt) { return to_int16(read_number(prompt, false)); }

std::int32_t Console::read_number32(std::string_view prompt) { return read_number(prompt, true); }

std::string Console::read_text(std::string_view prompt)
{
    print(prompt);
    print("? ");
    // The field is cut out of the line in place: a long line is held once.
    std::string line = take_line();
    const std::string_view field = text_reply_field(line);
    // The offset is taken while the view is still valid, and the tail is erased first so that the
    // offset still holds. For a line of two blanks and "ab",c the start is 3: erasing from 5, then
    // the first 3 characters, leaves ab.
    const auto start = static_cast<std::size_t>(field.data() - line.data());
    line.erase(start + field.size());
    line.erase(0, start);
    return line;
}

void Console::clear_screen()
{
    if (!settings_.screen_control) return;
    write("\x1b[H\x1b[2J");
    column_ = 0;
}

void Console::text_mode()
{
    // This code moves no cursor, so the column stays as it was.
    if (settings_.screen_control) write("\x1b[0m");
}

ClockReading Console::read_clock()
{
    const TickReading reading = clock_.read();
    return {static_cast<double>(reading.ticks) * seconds_per_tick, reading.utc_offset};
}

ConsoleSettings settings_for_standard_streams()
{
    ConsoleSettings settings;
    // Redirected input is not shown by a terminal, so the console has to echo it to keep the
    // dialogue readable.
    settings.echo_replies = isatty(STDIN_FILENO) == 0;
    settings.screen_control =
        isatty(STDOUT_FILENO) != 0 && takes_screen_codes(std::getenv("TERM"), terminfo_places_of_environment());
    return settings;
}

}  // namespace quorrel

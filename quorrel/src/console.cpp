#include "quorrel/console.h"

#include <istream>
#include <ostream>

#include <unistd.h>

#include "quorrel/cells.h"
#include "quorrel/console_text.h"

namespace quorrel {

Console::Console(ConsoleIo& io, TickClock& clock, ConsoleSettings settings)
    : io_(io), clock_(clock), settings_(settings)
{
}

void Console::print(std::string_view text)
{
    if (needs_new_line(column_, text.size())) end_line();
    io_.write(text);
    column_ = column_after(column_, text.size());
}

void Console::end_line()
{
    io_.write("\n");
    column_ = 0;
}

void Console::note(std::string_view text) { io_.note(text); }

void Console::print_number(std::int64_t n) { print(format_number(n)); }

void Console::print_masked(double value, std::string_view mask) { print(format_through_mask(value, mask)); }

std::string Console::take_line()
{
    io_.flush();
    auto line = io_.read_line();
    if (!line) {
        if (column_ != 0) end_line();
        io_.flush();
        throw ProgramEnd{ExitStatus::end_of_input};
    }
    // Enter leaves the cursor at the start of the next line; a terminal has
    // shown the typing already.
    if (settings_.echo_replies) io_.write(*line + "\n");
    column_ = 0;
    return *line;
}

std::int32_t Console::read_number(std::string_view prompt, bool wide)
{
    print(prompt);
    const auto value =
        parse_numeric_reply(take_line(), wide ? NumericTarget::int32 : NumericTarget::int16);
    if (!value) {
        if (column_ != 0) end_line();
        print("Overflow");
        end_line();
        io_.flush();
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
    return text_reply_field(take_line());
}

void Console::clear_screen()
{
    if (!settings_.screen_control) return;
    io_.write("\x1b[H\x1b[2J");
    column_ = 0;
}

void Console::text_mode()
{
    if (settings_.screen_control) io_.write("\x1b[0m");
}

double Console::read_clock() { return static_cast<double>(clock_.ticks_since_midnight()) * seconds_per_tick; }

StreamIo::StreamIo(std::istream& in, std::ostream& out, std::ostream& err)
    : in_(in), out_(out), err_(err)
{
}

void StreamIo::write(std::string_view text) { out_ << text; }

void StreamIo::flush() { out_.flush(); }

std::optional<std::string> StreamIo::read_line()
{
    std::string line;
    if (!std::getline(in_, line)) return std::nullopt;
    return line;
}

void StreamIo::note(std::string_view text) { err_ << text << std::flush; }

ConsoleSettings settings_for_standard_streams()
{
    ConsoleSettings settings;
    settings.echo_replies = isatty(STDIN_FILENO) == 0;
    settings.screen_control = isatty(STDOUT_FILENO) != 0;
    return settings;
}

}  // namespace quorrel

/*
 * Carries console text over three streams that the caller owns and must keep alive as long as this
 * object.
 */
#include "stream_io.h"

#include <istream>
#include <ostream>

#include <unistd.h>

namespace quorrel {

StreamIo::StreamIo(std::istream& in, std::ostream& out, std::ostream& err)
    : in_(in), out_(out), err_(err)
{
}

void StreamIo::write(std::string_view text) { out_ << text; }

void StreamIo::flush() { out_.flush(); }

std::optional<std::string> StreamIo::read_line()
{
    std::string line;
    // A last line without a newline is still returned; nothing comes back only when no character
    // could be read.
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

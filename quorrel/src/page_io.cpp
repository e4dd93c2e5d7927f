/*
 * Hands the gathered console text to the web page on flush, and takes replies from the page
 * bridge.
 */
#include "quorrel/page_io.h"

#include "platform/page_bridge.h"

namespace quorrel {

void PageIo::flush()
{
    platform::page_write(out_);
    out_.clear();
}

std::optional<std::string> PageIo::read_line() { return platform::page_read(platform::PageRead::line); }

void PageIo::note(std::string_view text)
{
    // Pending console text goes out first, so the note cannot overtake it.
    flush();
    platform::page_write(text);
}

ConsoleSettings settings_for_page()
{
    ConsoleSettings settings;
    settings.echo_replies = false;
    settings.screen_control = true;
    return settings;
}

}  // namespace quorrel

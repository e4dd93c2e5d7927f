#include "vantrel/page_console.h"

#include "platform/page_bridge.h"

namespace vantrel {

std::optional<std::string> PageConsole::next_line() { return platform::page_read(platform::PageRead::line); }

std::optional<char> PageConsole::next_key()
{
    flush();  // the prompt is shown before the key is waited for
    const std::optional<std::string> key = platform::page_read(platform::PageRead::key);
    if (!key || key->empty()) return std::nullopt;
    return key->front() == '\r' ? enter_key : key->front();  // the Enter key sends CR
}

void PageConsole::write_out(std::string_view text) { out_ += text; }

void PageConsole::flush_out()
{
    platform::page_write(out_);
    out_.clear();
}

}  // namespace vantrel

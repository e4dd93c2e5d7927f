// A program for the page test of the bridge: it shows a line, reads one and
// sends what was typed to the page's scripts as a message, then ends.
#include <optional>
#include <string>

#include <emscripten/emscripten.h>

#include "page_protocol/page_bridge.h"

extern "C" EMSCRIPTEN_KEEPALIVE int maa_run()
{
    page_protocol::page_write("Type a word: ");
    const std::optional<std::string> word = page_protocol::page_read(page_protocol::PageRead::line);
    if (!word) return 1;
    page_protocol::page_send("probe", "{\"typed\": \"" + *word + "\", \"text\": \"caf\\u00e9 \\\"quoted\\\"\"}");
    page_protocol::page_write("sent\n");
    return 0;
}

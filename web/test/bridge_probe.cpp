// A program for the page test of the bridge: it shows a line, reads one and
// sends what was typed to the page's scripts as a message, then ends.
#include <optional>
#include <string>

#include <emscripten/emscripten.h>

#include "platform/page_bridge.h"

extern "C" EMSCRIPTEN_KEEPALIVE int maa_run()
{
    platform::page_write("Type a word: ");
    const std::optional<std::string> word = platform::page_read(platform::PageRead::line);
    if (!word) return 1;
    platform::page_send("probe", "{\"typed\": \"" + *word + "\", \"text\": \"caf\\u00e9 \\\"quoted\\\"\"}");
    platform::page_write("sent\n");
    return 0;
}

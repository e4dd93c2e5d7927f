// quorrel in a web page: the worker script calls maa_run, which runs the
// dialogues until the program ends and returns the exit status. Typed at,
// it runs on the page side (the page echoes, its terminal takes the screen
// codes); given a session to replay, on the side over that session, echoing
// each reply, as `quorrel < file` does. Standard error goes to the page's
// terminal too. Each prelude and step of tests 2 to 5 goes to the page's
// picture as a message.
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include <emscripten/emscripten.h>

#include "page_protocol/page_bridge.h"
#include "page_protocol/page_side.h"
#include "page_protocol/picture_feed.h"
#include "platform/stream_side.h"
#include "quorrel/console.h"
#include "quorrel/dialogues.h"
#include "quorrel/program_state.h"
#include "quorrel/tick_clock.h"

namespace {

int run(platform::ConsoleSide& side, bool echo_replies, std::ostream& err)
{
    quorrel::LocalTickClock clock;
    quorrel::Console console(side, clock, {.echo_replies = echo_replies, .screen_control = true});
    page_protocol::PageMessageFeed picture(page_protocol::page_send);
    picture.start();
    quorrel::ProgramState state;
    state.picture = &picture;
    console.on_mark([&picture](std::string_view name) { picture.printed(name); });
    return quorrel::run_quorrel(state, console, err);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int maa_run()
{
    page_protocol::PageStreambuf screen;
    std::ostream err(&screen);
    if (std::optional<std::string> session = page_protocol::page_session()) {
        std::istringstream in(std::move(*session));
        std::ostream out(&screen);
        platform::StreamSide<> side(in, out);
        return run(side, true, err);
    }
    page_protocol::PageSide<> page;
    return run(page, false, err);
}

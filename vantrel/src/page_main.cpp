// vantrel in a web page: the worker script calls maa_run, which runs the
// dialogues until the program ends and returns the exit status. Typed at,
// it runs on the page side; given a session to replay, on the script side
// over that session, as `vantrel < file` does. Standard error goes to the
// page's terminal too. Each prelude and step of tests 2 to 5 goes to the
// page's picture as a message.
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include <emscripten/emscripten.h>

#include "page_protocol/page_bridge.h"
#include "page_protocol/picture_feed.h"
#include "vantrel/console.h"
#include "vantrel/dialogues.h"
#include "vantrel/page_side.h"
#include "vantrel/program_state.h"
#include "vantrel/script_side.h"
#include "vantrel/timing.h"

extern "C" EMSCRIPTEN_KEEPALIVE int maa_run()
{
    page_protocol::PageStreambuf screen;
    std::ostream err(&screen);
    vantrel::MonotonicSecondsClock clock;
    page_protocol::PageMessageFeed picture(page_protocol::page_send);
    picture.start();
    vantrel::ProgramState state;
    state.picture = &picture;
    if (std::optional<std::string> session = page_protocol::page_session()) {
        std::istringstream in(std::move(*session));
        std::ostream out(&screen);
        vantrel::ScriptSide script(in, out);
        vantrel::Console con(script, {.echo_lines = true});
        con.on_mark([&picture](std::string_view name) { picture.printed(name); });
        return vantrel::run_vantrel(state, con, clock, err);
    }
    vantrel::PageSide page;  // the page echoes the typing itself
    vantrel::Console con(page, {.echo_lines = false});
    con.on_mark([&picture](std::string_view name) { picture.printed(name); });
    return vantrel::run_vantrel(state, con, clock, err);
}

// quorrel in a web page: the worker script calls maa_run, which runs the
// dialogues until the program ends and returns the exit status. Typed at,
// it runs on the page's console; given a session to replay, on the streams
// over that session, echoing each reply, as `quorrel < file` does. Each
// prelude and step of tests 2 to 5 goes to the page's picture as a message.
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include <emscripten/emscripten.h>

#include "platform/page_bridge.h"
#include "platform/picture_feed.h"
#include "quorrel/console.h"
#include "quorrel/dialogues.h"
#include "quorrel/page_io.h"
#include "quorrel/program_state.h"
#include "quorrel/tick_clock.h"

namespace {

int run(quorrel::ConsoleIo& io, quorrel::ConsoleSettings settings)
{
    quorrel::LocalTickClock clock;
    quorrel::Console console(io, clock, settings);
    platform::PageMessageFeed picture(platform::page_send);
    picture.start();
    quorrel::ProgramState state;
    state.picture = &picture;
    return quorrel::run_quorrel(state, console);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int maa_run()
{
    quorrel::ConsoleSettings settings = quorrel::settings_for_page();
    if (std::optional<std::string> session = platform::page_session()) {
        platform::PageStreambuf screen;
        std::istringstream in(std::move(*session));
        std::ostream out(&screen);
        quorrel::StreamIo io(in, out, out);
        settings.echo_replies = true;
        return run(io, settings);
    }
    quorrel::PageIo io;
    return run(io, settings);
}

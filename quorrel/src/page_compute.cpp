// The web page's second, small module of quorrel: a step or a prelude
// computed by quorrel's procedures on a cell store of its own from words
// the student gives, its values returned as the same JSON that the picture
// is sent during a session. Nothing is printed and no state outlives a call.
#include <cstdint>
#include <optional>

#include "page_protocol/message_capture.h"
#include "page_protocol/picture_feed.h"
#include "quorrel/cells.h"
#include "quorrel/key_schedule.h"
#include "quorrel/picture_words.h"
#include "quorrel/procedures.h"
#include "quorrel/step.h"

namespace {

// The messages a call made, returned as one JSON object by their kinds:
// {"step":{...},"z":{...}} or {"prelude":{...}}.
page_protocol::MessageCapture messages;

}  // namespace

extern "C" {

const char* maa_compute_step(int test, std::uint32_t x, std::uint32_t y, std::uint32_t v, std::uint32_t w,
                             std::uint32_t m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    using namespace quorrel;
    Cells cell{};
    set_word(cell, base::x, x);
    set_word(cell, base::y, y);
    set_word(cell, base::v, v);
    set_word(cell, base::w, w);
    set_word(cell, base::m, m);
    set_word(cell, base::a, a);
    set_word(cell, base::b, b);
    set_word(cell, base::c, c);
    set_word(cell, base::d, d);
    page_protocol::PageMessageFeed feed = messages.feed();
    feed.step(test, 1, step_words(run_step(cell)));
    logic(cell, base::z, base::x, base::y, logic_xor);  // Z = X xor Y, as the coda forms it
    feed.z(test, word_value(cell, base::z));
    return messages.json();
}

// The prelude from J and K; typed: J and K are J1 and K1 as typed, with P.
const char* maa_compute_prelude(int test, std::uint32_t j, std::uint32_t k, int typed, std::uint32_t p)
{
    using namespace quorrel;
    Cells cell{};
    set_word(cell, pair::j_k + 4, j);
    set_word(cell, pair::j_k, k);
    const std::optional<std::int32_t> pattern =
        typed ? std::optional<std::int32_t>(static_cast<std::int32_t>(p)) : std::nullopt;
    messages.feed().prelude(test, prelude_words(compute_prelude(cell, pair::j_k, pattern), typed != 0));
    return messages.json();
}
}

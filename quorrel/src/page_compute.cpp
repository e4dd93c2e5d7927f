// The web page's second, small module of quorrel: a step or a prelude
// computed by quorrel's procedures on a cell store of its own from words
// the student gives, its values returned as the same JSON that the picture
// is sent during a session. Nothing is printed and no state outlives a call.
// The words are given as 32-bit words, or as cells: a word that quorrel took
// from a lower-case text holds cells that are no bytes, which no 32-bit word
// can give.
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <system_error>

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

// Sets the four cells of each word, in the order given, from a text of
// decimal cell values separated by blanks, each word's most significant
// cell first. False if the text holds anything else, or too few or too many.
bool set_cells(quorrel::Cells& cell, std::string_view text, std::initializer_list<quorrel::Base> words)
{
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    const auto skip_blanks = [&] {
        while (at != end && *at == ' ') ++at;
    };
    for (const quorrel::Base word : words) {
        for (int k = 3; k >= 0; --k) {
            skip_blanks();
            std::int32_t value = 0;
            const auto [past, error] = std::from_chars(at, end, value);
            if (error != std::errc() || past == at) return false;
            at = past;
            quorrel::at(cell, word + k) = value;
        }
    }
    skip_blanks();
    return at == end;
}

// The step on the cells set, and Z = X xor Y after it, as the coda forms it.
const char* step_json(int test, quorrel::Cells& cell)
{
    using namespace quorrel;
    page_protocol::PageMessageFeed feed = messages.feed();
    feed.step(test, 1, step_words(run_step(cell)));
    logic(cell, base::z, base::x, base::y, logic_xor);
    feed.z(test, word_value(cell, base::z));
    return messages.json();
}

// The prelude from the key cells set; typed: they are J1 and K1 as typed,
// with P.
const char* prelude_json(int test, quorrel::Cells& cell, int typed, std::uint32_t p)
{
    using namespace quorrel;
    const std::optional<std::int32_t> pattern =
        typed ? std::optional<std::int32_t>(static_cast<std::int32_t>(p)) : std::nullopt;
    messages.feed().prelude(test, prelude_words(compute_prelude(cell, pair::j_k, pattern), typed != 0));
    return messages.json();
}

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
    return step_json(test, cell);
}

// The prelude from J and K; typed: J and K are J1 and K1 as typed, with P.
const char* maa_compute_prelude(int test, std::uint32_t j, std::uint32_t k, int typed, std::uint32_t p)
{
    using namespace quorrel;
    Cells cell{};
    set_word(cell, pair::j_k + 4, j);
    set_word(cell, pair::j_k, k);
    return prelude_json(test, cell, typed, p);
}

// The step on cells: X, Y, V, W, M, A, B, C and D, four cells each (as
// set_cells reads them); "{}" when the text holds no 36 cells.
const char* maa_compute_step_cells(int test, const char* cells)
{
    using namespace quorrel;
    Cells cell{};
    if (!set_cells(cell, cells, {base::x, base::y, base::v, base::w, base::m, base::a, base::b, base::c, base::d}))
        return "{}";
    return step_json(test, cell);
}

// The prelude on cells: J and K (J1 and K1 when typed), four cells each.
const char* maa_compute_prelude_cells(int test, const char* cells, int typed, std::uint32_t p)
{
    using namespace quorrel;
    Cells cell{};
    if (!set_cells(cell, cells, {pair::j_k + 4, pair::j_k})) return "{}";
    return prelude_json(test, cell, typed, p);
}
}

// The web page's second, small module of vantrel: a step or a prelude
// computed by the core from words the student gives, its values returned as
// the same JSON that the picture is sent during a session. Nothing is
// printed and no state outlives a call.
#include <cstdint>
#include <string_view>

#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "maa/state.h"
#include "page_protocol/message_capture.h"
#include "page_protocol/picture_feed.h"
#include "vantrel/picture_words.h"

namespace {

// Answers the prelude's read of P with the P given, and prints nothing.
class GivenPattern final : public maa::TraceSink {
public:
    explicit GivenPattern(std::uint16_t p) : p_(p) {}
    void print(std::string_view) override {}
    std::uint16_t read_hex16(std::string_view) override { return p_; }

private:
    std::uint16_t p_;
};

// The messages a call made, returned as one JSON object by their kinds:
// {"step":{...},"z":{...}} or {"prelude":{...}}.
page_protocol::MessageCapture messages;

}  // namespace

extern "C" {

// One step of test `test` on the words given, and Z = X xor Y after it.
const char* maa_compute_step(int test, std::uint32_t x, std::uint32_t y, std::uint32_t v, std::uint32_t w,
                             std::uint32_t m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    maa::State st;
    st.x = x;
    st.y = y;
    st.v = v;
    st.w = w;
    st.a = a;
    st.b = b;
    st.c = c;
    st.d = d;
    page_protocol::PageMessageFeed feed = messages.feed();
    feed.step(test, 1, vantrel::step_words(maa::run_step(st, m)));
    feed.z(test, st.x ^ st.y);
    return messages.json();
}

// The prelude from J and K; typed: J and K are J1 and K1 as typed, with P.
const char* maa_compute_prelude(int test, std::uint32_t j, std::uint32_t k, int typed, std::uint32_t p)
{
    maa::State st;
    GivenPattern pattern(static_cast<std::uint16_t>(p));
    const maa::PreludeValues values =
        maa::prelude(st, j, k, typed ? maa::PreludeMode::test : maa::PreludeMode::normal, pattern);
    messages.feed().prelude(test, vantrel::prelude_words(values, typed != 0));
    return messages.json();
}
}

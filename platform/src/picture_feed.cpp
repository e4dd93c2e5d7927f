/*
 * Turns each report into one JSON text and passes it at once to send_, so messages leave in the
 * order of the calls. A prelude becomes a flat list of named words, with the powers picked out of
 * sparse arrays by add_powers. Main-loop and coda steps share send_step and differ only in the
 * block text.
 */
#include "platform/picture_feed.h"

#include <string>

#include "platform/json_object.h"

namespace platform {

namespace {

// In the order of StepWords::inputs, since send_step pairs the two by index; an input added there
// needs its name here.
constexpr std::string_view input_names[] = {"X", "Y", "V", "W", "M", "A", "B", "C", "D"};
constexpr int j1_exponents[] = {2, 4, 6, 8};
constexpr int k1_exponents[] = {2, 4, 5, 7, 9};

// The powers of one key word by both moduli: J1_2_MUL1, J1_2_MUL2, ...
template <std::size_t N>
void add_powers(JsonObject& words, std::string_view key, const int (&exponents)[N],
                const std::array<std::uint32_t, 10>& mul1, const std::array<std::uint32_t, 10>& mul2)
{
    // The exponent is both part of the name and the array index: for K1 and 9, K1_9_MUL1 comes
    // from mul1[9]. An exponent above 9 makes at() throw.
    for (const int n : exponents) {
        const std::string name = std::string(key) + "_" + std::to_string(n);
        words.word(name + "_MUL1", mul1.at(static_cast<std::size_t>(n)));
        words.word(name + "_MUL2", mul2.at(static_cast<std::size_t>(n)));
    }
}

}  // namespace

void PageMessageFeed::start() { send_("start", "{}"); }

void PageMessageFeed::prelude(int test, const PreludeWords& p)
{
    JsonObject words;
    words.word("J", p.j).word("K", p.k).word("J1", p.j1).word("K1", p.k1).word("P", p.p).word("Q", p.q);
    add_powers(words, "J1", j1_exponents, p.j1_mul1, p.j1_mul2);
    add_powers(words, "K1", k1_exponents, p.k1_mul1, p.k1_mul2);
    words.word("H0", p.h0).word("H4", p.h4).word("H5", p.h5).word("H6", p.h6).word("H7", p.h7);
    words.word("H8", p.h8).word("H9", p.h9);
    words.word("X0", p.x0).word("Y0", p.y0).word("PAT_X0Y0", p.pat_x0y0);
    words.word("V0", p.v0).word("W", p.w).word("PAT_V0W", p.pat_v0w);
    words.word("S", p.s).word("T", p.t).word("PAT_ST", p.pat_st);
    send_("prelude", JsonObject().number("test", test).boolean("typed", p.typed).object("words", words).json());
}

void PageMessageFeed::send_step(int test, std::string_view block, const StepWords& s)
{
    JsonObject inputs;
    for (std::size_t i = 0; i < s.inputs.size(); ++i) inputs.word(input_names[i], s.inputs[i]);
    send_("step", JsonObject()
                      .number("test", test)
                      .text("block", block)
                      .object("inputs", inputs)
                      .words("results", s.results)
                      .json());
}

void PageMessageFeed::step(int test, int block, const StepWords& words)
{
    send_step(test, std::to_string(block), words);
}

void PageMessageFeed::coda_step(int test, char on, const StepWords& words)
{
    // The character itself becomes the text, "T" for 'T'; std::to_string would give its character
    // code, "84".
    send_step(test, std::string(1, on), words);
}

void PageMessageFeed::z(int test, std::uint32_t z)
{
    send_("z", JsonObject().number("test", test).word("z", z).json());
}

}  // namespace platform

/*
 * Turns each report into one JSON message and passes it to send_ within the same call, so messages
 * leave in the order of the reports. Numbered steps and coda steps share send_step and differ only
 * in their block text. No state but send_ is kept between calls.
 */
#include "page_protocol/picture_feed.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "page_protocol/json_object.h"

namespace page_protocol {

namespace {

JsonObject fields_of(const std::vector<NamedWords::Field>& fields)
{
    JsonObject object;
    for (const auto& [name, text] : fields) object.text(name, text);
    return object;
}

// Every inner word of the values given, under the value's name.
JsonObject inner_of(std::initializer_list<const NamedWords*> all)
{
    JsonObject object;
    // Names are not merged: if inputs and results both give inner words for one name, it appears
    // twice, and JSON.parse keeps the later one, from the results.
    for (const NamedWords* words : all)
        for (const NamedWords::Inner& inner : words->inners()) object.object(inner.of, fields_of(inner.fields));
    return object;
}

}  // namespace

void PageMessageFeed::start() { send_("start", "{}"); }

void PageMessageFeed::prelude(int test, const PreludeWords& words)
{
    // The JSON text is a temporary that lives until send_ returns, so a receiver that keeps it
    // must copy it.
    send_("prelude", JsonObject()
                         .number("test", test)
                         .boolean("typed", words.typed)
                         .object("words", fields_of(words.words.fields()))
                         .object("inner", inner_of({&words.words}))
                         .json());
}

void PageMessageFeed::send_step(int test, std::string_view block, const StepWords& s)
{
    send_("step", JsonObject()
                      .number("test", test)
                      .text("block", block)
                      .object("inputs", fields_of(s.inputs.fields()))
                      .object("results", fields_of(s.results.fields()))
                      .object("inner", inner_of({&s.inputs, &s.results}))
                      .json());
}

void PageMessageFeed::step(int test, int block, const StepWords& words)
{
    send_step(test, std::to_string(block), words);
}

void PageMessageFeed::coda_step(int test, char on, const StepWords& words)
{
    // Makes a one-letter text; std::to_string would give the character's code, 84 for 'T'.
    send_step(test, std::string(1, on), words);
}

void PageMessageFeed::z(int test, std::uint32_t z)
{
    send_("z", JsonObject().number("test", test).word("z", z).json());
}

void PageMessageFeed::printed(std::string_view name) { send_("line", JsonObject().text("name", name).json()); }

}  // namespace page_protocol

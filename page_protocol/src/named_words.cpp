/*
 * Turns values into pairs of name and finished text, appended in call order; a repeated name adds
 * a second pair.
 */
#include "page_protocol/named_words.h"

#include "page_protocol/json_object.h"

namespace page_protocol {

NamedWords& NamedWords::word(std::string_view name, std::uint32_t value)
{
    fields_.emplace_back(name, eight_hex_digits(value));
    return *this;
}

NamedWords& NamedWords::text(std::string_view name, std::string_view value)
{
    fields_.emplace_back(name, value);
    return *this;
}

NamedWords& NamedWords::bit(std::string_view name, std::uint32_t value)
{
    fields_.emplace_back(name, value ? "1" : "0");
    return *this;
}

NamedWords& NamedWords::bytes(std::string_view name, std::span<const std::uint32_t> values)
{
    std::string text;
    for (const std::uint32_t byte : values) {
        if (!text.empty()) text += ' ';
        // The mask keeps the text within two digits: 0x1FF becomes 000000FF, and substr(6) leaves
        // FF.
        text += eight_hex_digits(byte & 0xFFu).substr(6);
    }
    fields_.emplace_back(name, std::move(text));
    return *this;
}

NamedWords& NamedWords::inner(std::string_view of, const NamedWords& words)
{
    // Copies only the fields of words; inner words that it holds itself are not carried over.
    inners_.push_back({std::string(of), words.fields()});
    return *this;
}

}  // namespace page_protocol

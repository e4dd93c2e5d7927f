/*
 * Builds a JSON object as one growing string. Each setter appends the escaped name through name(),
 * then its value, and returns the object so that calls chain. The braces are added only by json(),
 * so a nested object is copied in as finished text. Names are not compared: one given twice
 * appears twice.
 */
#include "page_protocol/json_object.h"

namespace page_protocol {

namespace {

// A JSON string: quotes and backslashes escaped, control characters as \u00XX.
std::string quoted(std::string_view text)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative; as unsigned they pass the
        // control test and are copied unchanged.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace

std::string eight_hex_digits(std::uint32_t word)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(8, '0');
    // Fills from the right, four bits at a time: 0xABCD gives D, C, B, A, then four zeros.
    for (int i = 7; i >= 0; --i, word >>= 4) text[static_cast<std::size_t>(i)] = digits[word & 0xF];
    return text;
}

void JsonObject::name(std::string_view n)
{
    if (!fields_.empty()) fields_ += ',';
    fields_ += quoted(n);
    fields_ += ':';
}

JsonObject& JsonObject::text(std::string_view n, std::string_view value)
{
    name(n);
    fields_ += quoted(value);
    return *this;
}

JsonObject& JsonObject::number(std::string_view n, long long value)
{
    name(n);
    fields_ += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::boolean(std::string_view n, bool value)
{
    name(n);
    fields_ += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::word(std::string_view n, std::uint32_t value) { return text(n, eight_hex_digits(value)); }

JsonObject& JsonObject::object(std::string_view n, const JsonObject& value)
{
    name(n);
    fields_ += value.json();
    return *this;
}

}  // namespace page_protocol

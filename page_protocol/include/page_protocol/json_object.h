// A JSON object built field by field, for the messages a program sends to
// its web page: texts, whole numbers, booleans, words as eight upper-case
// hexadecimal digits and nested objects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace page_protocol {

// A word as eight upper-case hexadecimal digits: "0000ABCD".
std::string eight_hex_digits(std::uint32_t word);

class JsonObject {
public:
    JsonObject& text(std::string_view name, std::string_view value);
    JsonObject& number(std::string_view name, long long value);
    JsonObject& boolean(std::string_view name, bool value);
    JsonObject& word(std::string_view name, std::uint32_t value);
    JsonObject& object(std::string_view name, const JsonObject& value);

    // The object's text: {"name":value,...}.
    std::string json() const { return "{" + fields_ + "}"; }

private:
    void name(std::string_view n);
    std::string fields_;
};

}  // namespace page_protocol

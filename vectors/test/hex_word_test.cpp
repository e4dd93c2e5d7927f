// A word read from one to eight hexadecimal digits, and every other text
// refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "vectors/hex_word.h"

namespace {

struct Case {
    std::string_view text;
    std::optional<vectors::Word> word;
};

TEST(HexWord, ReadsOneToEightDigitsOfEitherCaseAndRefusesAllElse)
{
    const Case cases[] = {
        {"0", 0u},
        {"7", 7u},
        {"00000000", 0u},
        {"FFFFFFFF", 0xFFFFFFFFu},
        {"ffffffff", 0xFFFFFFFFu},
        {"aBcD09", 0xABCD09u},
        {"0123456789", std::nullopt},  // more than eight digits
        {"000000001", std::nullopt},   // nine, though the value fits
        {"", std::nullopt},
        {"G", std::nullopt},
        {"12 4", std::nullopt},
        {" 1", std::nullopt},
        {"1\n", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"0x1F", std::nullopt},
        {"@", std::nullopt},  // the characters just outside each range of digits
        {"/", std::nullopt},
        {":", std::nullopt},
        {"`", std::nullopt},
        {"g", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(vectors::hex_word(c.text), c.word) << '"' << c.text << '"';
}

// Eight digits are read at once, a byte a lane; every byte at every place
// of a text of one to nine is read as a digit by digit reading reads it.
TEST(HexWord, EveryByteAtEveryPlaceIsReadAsOneDigitAtATimeReadsIt)
{
    auto one_at_a_time = [](std::string_view text) -> std::optional<vectors::Word> {
        if (text.empty() || text.size() > 8) return std::nullopt;
        vectors::Word value = 0;
        for (const char c : text) {
            unsigned digit = 0;
            if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
            else return std::nullopt;
            value = value * 16 + digit;
        }
        return value;
    };
    const std::string digits = "9aF0b4E7c";  // a digit of each kind in each lane
    for (std::size_t size = 1; size <= digits.size(); ++size)
        for (std::size_t place = 0; place < size; ++place)
            for (int byte = 0; byte < 256; ++byte) {
                std::string text = digits.substr(0, size);
                text[place] = static_cast<char>(byte);
                ASSERT_EQ(vectors::hex_word(text), one_at_a_time(text)) << "byte " << byte << " at " << place;
            }
}

}  // namespace

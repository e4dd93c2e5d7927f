// A word read from one to eight hexadecimal digits, and every other text
// refused.
#include <gtest/gtest.h>

#include <optional>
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

}  // namespace

// The quoting of a file's own text in a report: printable UTF-8 kept,
// every other byte shown as \xNN, and at most 80 characters counted as
// shown, a character of several bytes or an escaped byte each one.
// records::quoted is named in full: for a std::string, std::quoted (found
// through the argument's namespace) would be the closer match.
#include <gtest/gtest.h>

#include <string>

#include "records/quoted_text.h"

namespace {

TEST(QuotedText, PrintableUtf8IsKeptAndEveryOtherByteEscapedInUpperCaseHex)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {"J = 1", "J = 1"},
        {"a\tb\x7f\n", "a\\x09b\\x7F\\x0A"},
        {std::string("nul\0!", 5), "nul\\x00!"},
        {"\xF0\x9F\x98\x80 and \xEF\xBF\xBD", "\xF0\x9F\x98\x80 and \xEF\xBF\xBD"},      // U+1F600, U+FFFD
        {"\xC2\x9F|\xC2\xA0", "\\xC2\\x9F|\xC2\xA0"},                                    // last C1 control, then NBSP
        {"\xF4\x8F\xBF\xBF|\xF4\x90\x80\x80", "\xF4\x8F\xBF\xBF|\\xF4\\x90\\x80\\x80"},  // U+10FFFF, past it
        {"\xE0\x9F\xBF|\xF0\x8F\xBF\xBF", "\\xE0\\x9F\\xBF|\\xF0\\x8F\\xBF\\xBF"},       // overlong forms
        {"end \xE2\x82", "end \\xE2\\x82"},                                              // cut short by the end
        {"\xE2\x82z", "\\xE2\\x82z"},                                                    // cut short by a letter
    };
    for (const Case& c : cases) EXPECT_EQ(records::quoted(c.text), c.shown) << c.shown;
}

TEST(QuotedText, AtMost80CharactersAreShownEachOfAnyLengthInBytes)
{
    ASSERT_EQ(records::max_quoted_characters, 80u);
    const std::string a79(79, 'a');
    const std::string euro = "\xE2\x82\xAC";
    // 80 characters of 82 bytes: all shown.
    EXPECT_EQ(records::quoted(a79 + euro), a79 + euro);
    // The 81st character, whatever it is, gives way to "...".
    EXPECT_EQ(records::quoted(a79 + euro + "b"), a79 + euro + "...");
    EXPECT_EQ(records::quoted(std::string(80, 'a') + euro), std::string(80, 'a') + "...");
    // An escaped byte is one character, though four are shown for it.
    std::string escapes;
    for (int i = 0; i < 80; ++i) escapes += "\\x01";
    EXPECT_EQ(records::quoted(std::string(80, '\x01')), escapes);
    EXPECT_EQ(records::quoted(std::string(81, '\x01')), escapes + "...");
}

}  // namespace

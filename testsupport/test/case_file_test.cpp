// The text form of case files on what the table of cases shared with the web
// tests' reader (case_file_cases_test.cpp) does not hold: bytes of no UTF-8
// text, which only this reader meets, and a line far longer than the table's.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/case_file.h"

namespace {

using testsupport::CaseText;
using testsupport::format_case_text;
using testsupport::parse_case_text;

// One content and the exact bytes expected for it, so a change of the written form fails here even
// if reading and writing still agree with each other.
struct Written {
    const char* what;
    std::string content;
    std::string text;  // the section as written after its name's marker
};

// Each content as the only section "s", then before a second section: how
// it is written, and that it reads back the same in both places.
TEST(CaseText, BytesOfNoTextAndALongLineAreWrittenSoThatTheyReadBackTheSame)
{
    const std::string long_line(5000, 'x');
    const Written cases[] = {
        {"control bytes and a byte of no UTF-8 character", std::string("\x1b[2J\0\x07\x7f\xff", 8) + "\n",
         "-- s --\n" + std::string("\x1b[2J\0\x07\x7f\xff", 8) + "\n"},
        {"a byte of no UTF-8 character, no final line end", "a\x80", "-- s (no final line end) --\na\x80\n"},
        {"a long line", long_line + "\n", "-- s --\n" + long_line + "\n"},
    };
    for (const Written& c : cases) {
        const CaseText alone{"Header.\n", {{"s", c.content}}};
        const std::string text = format_case_text(alone);
        EXPECT_EQ(text, "Header.\n" + c.text) << c.what;
        EXPECT_EQ(parse_case_text(text, "alone"), alone) << c.what;

        const CaseText before{"", {{"s", c.content}, {"t", c.content}}};
        EXPECT_EQ(parse_case_text(format_case_text(before), "before"), before) << c.what;
    }
}

}  // namespace

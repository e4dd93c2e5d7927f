// The text form of case files: every content written and read back byte for
// byte, the written form of the awkward contents, and the texts refused.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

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
TEST(CaseText, EveryContentIsWrittenSoThatItReadsBackTheSame)
{
    const std::string long_line(5000, 'x');
    // Two rules explain the expected texts. Content that is not empty and lacks a final LF gets
    // the longer marker and one added LF. A line of zero or more backslashes followed by -- gets
    // one more backslash in front, so \-- becomes \\--, while \x-- stays as it is. The explicit
    // length 8 keeps the NUL inside the control bytes.
    const Written cases[] = {
        {"empty", "", "-- s --\n"},
        {"one line end", "\n", "-- s --\n\n"},
        {"blank lines at the end", "a\n\n\n", "-- s --\na\n\n\n"},
        {"no final line end", "a\nb", "-- s (no final line end) --\na\nb\n"},
        {"only blanks, no final line end", "  ", "-- s (no final line end) --\n  \n"},
        {"a final CR", "a\r", "-- s (no final line end) --\na\r\n"},
        {"CR line ends", "a\r\nb\r\n", "-- s --\na\r\nb\r\n"},
        {"control bytes", std::string("\x1b[2J\0\x07\x7f\xff", 8) + "\n",
         "-- s --\n" + std::string("\x1b[2J\0\x07\x7f\xff", 8) + "\n"},
        {"a long line", long_line + "\n", "-- s --\n" + long_line + "\n"},
        {"a line like a marker", "-- input --\n", "-- s --\n\\-- input --\n"},
        {"lines that start with --", "--\n---x\n-- \n", "-- s --\n\\--\n\\---x\n\\-- \n"},
        {"backslashes before --", "\\--\n\\\\-- a --", "-- s (no final line end) --\n\\\\--\n\\\\\\-- a --\n"},
        {"backslashes elsewhere", "\\\n\\x--\n a--\n", "-- s --\n\\\n\\x--\n a--\n"},
        {"a marker without its line end", "-- s --", "-- s (no final line end) --\n\\-- s --\n"},
    };
    for (const Written& c : cases) {
        const CaseText alone{"Header.\n", {{"s", c.content}}};
        const std::string text = format_case_text(alone);
        EXPECT_EQ(text, "Header.\n" + c.text) << c.what;
        EXPECT_EQ(parse_case_text(text, "alone"), alone) << c.what;

        // With t following, the end of the first content is found by a marker and not by the end
        // of the text, so an LF added to it must be taken off there too. The header is empty here,
        // which this format allows.
        const CaseText before{"", {{"s", c.content}, {"t", c.content}}};
        EXPECT_EQ(parse_case_text(format_case_text(before), "before"), before) << c.what;
    }
}

TEST(CaseText, TheHeaderIsEveryLineBeforeTheFirstMarker)
{
    const CaseText file = parse_case_text("What it shows,\nin two lines.\n-- a_1 --\nx\n-- B2 --\n", "f");
    EXPECT_EQ(file.header, "What it shows,\nin two lines.\n");
    EXPECT_EQ(file.sections, (std::vector<testsupport::CaseSection>{{"a_1", "x\n"}, {"B2", ""}}));
    // Text without a marker is all header, and empty text is an empty case, not an error.
    EXPECT_EQ(parse_case_text("only a header\n", "f"), (CaseText{"only a header\n", {}}));
    EXPECT_EQ(parse_case_text("", "f"), (CaseText{"", {}}));
    // The last marker may lack its own line end.
    EXPECT_EQ(parse_case_text("-- last --", "f"), (CaseText{"", {{"last", ""}}}));
}

TEST(CaseText, ALineOfDashesThatIsNoMarkerIsRefusedWithItsLine)
{
    struct Refused {
        const char* what;
        std::string text;
        const char* line;
    };
    const Refused cases[] = {
        {"dashes in the header", "Header\n--x\n-- s --\n", "f:2:"},
        {"an unescaped content line", "H\n-- s --\na\n-- not a marker\n", "f:4:"},
        {"a marker with no name", "H\n-- s --\n--  --\n", "f:3:"},
        {"a name with a blank", "H\n-- s --\n-- a b --\n", "f:3:"},
        {"a marker with a CR", "H\n-- s --\r\n", "f:2:"},
        {"no final line end, but nothing follows", "H\n-- s (no final line end) --\n", "f:2:"},
        {"no final line end, but none was added", "H\n-- s (no final line end) --\na", "f:2:"},
    };
    for (const Refused& c : cases) {
        try {
            parse_case_text(c.text, "f");
            // Reached when nothing was thrown, so a text wrongly accepted fails the test.
            ADD_FAILURE() << c.what << ": read";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.line, 0), 0u) << c.what << ": " << e.what();
        }
    }
}

}  // namespace

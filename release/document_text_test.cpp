// The running text of each kind of document: what a reader sees, so that a
// phrase is found however the source wraps it and marks it up.
#include <gtest/gtest.h>

#include <string>

#include "release/document_text.h"

namespace {

// A source and the exact text its reader must give, whitespace included.
struct Case {
    const char* source;
    const char* text;
};

// The rows cover both ways through troff_text, request lines and plain text, and the escapes in
// each.
TEST(DocumentText, ManualPageAsPrinted)
{
    // In the .RB row the blank inside the quotes is kept while those between arguments vanish; in
    // .IR the blank before the last '.' vanishes likewise. The last two rows hold an unknown
    // escape, which stays, and a font escape cut off at the end, which goes with the blank before
    // it.
    const Case cases[] = {
        {"counts \\-3.", "counts -3."},
        {".RB \\(dq \"SELECT BY NUMBER \" \\(dq;", "\"SELECT BY NUMBER \";"},
        {"a\n.B \\-\ncounts", "a - counts"},
        {".BR vantrel (1),", "vantrel(1),"},
        {".B \"( quorrel > /dev/null; cat ) < file\"", "( quorrel > /dev/null; cat ) < file"},
        {".IR \\%/usr/share/doc/maa\\-console/ .", "/usr/share/doc/maa-console/."},
        {".SH EXIT STATUS\n.TP\n.B 2\nan unexpected\nargument", "EXIT STATUS 2 an unexpected argument"},
        {"two\\(emthree \\(aqx\\(aq \\e \\fBbold\\fR \\f(CWcode\\fP", "two\u2014three 'x' \\ bold code"},
        {"a\\ b\\&c \\[dq]q\\[dq]", "a bc \"q\""},
        {".TH QUORREL 1 2026-12-22\n.PP\ntext", "text"},
        {".\\\" a comment\ntext \\\" and one after it", "text"},
        {".B \"say \"\"so\"\"\"", "say \"so\""},
        {"\\(zz unknown \\q", "\\(zz unknown \\q"},
        {"cut \\f", "cut"},
    };
    for (const Case& c : cases) EXPECT_EQ(release::troff_text(c.source), c.text) << c.source;
}

TEST(DocumentText, MarkdownWithoutCodeMarks)
{
    // The line end inside the first phrase and the indent of the last become ordinary blanks or
    // nothing, so wrapping cannot hide a phrase.
    const Case cases[] = {
        {"the word `2CB 2ED 30F 12` (as\nBYT= shows)", "the word 2CB 2ED 30F 12 (as BYT= shows)"},
        {"  two to\n\n  three  seconds \n", "two to three seconds"},
        {"    0  choice 6 (Quit), or after --help", "0 choice 6 (Quit), or after --help"},
    };
    for (const Case& c : cases) EXPECT_EQ(release::markdown_text(c.source), c.text) << c.source;
}

TEST(DocumentText, CodeWithoutCommentLeaders)
{
    const Case cases[] = {
        {"// waits on the\n// clock for two seconds).", "waits on the clock for two seconds)."},
        {"# a to f count\n  # 42 to 47", "a to f count 42 to 47"},
        {"/* one\n * two */", "/* one two */"},
        {"set(BUSY \"(a timed run\")", "set(BUSY \"(a timed run\")"},
        {"x = a // b", "x = a // b"},
    };
    for (const Case& c : cases) EXPECT_EQ(release::code_text(c.source), c.text) << c.source;
}

TEST(DocumentText, KindByName)
{
    // One source with the markup of all three kinds, so each result shows that a reader takes out
    // its own and leaves the rest: the backticks go only for .md, the escape is decoded only for
    // .1, and the "//" goes only for the other file.
    const char* source = "`a` \\-b\n// c";
    EXPECT_EQ(release::document_text("doc/guide.md", source), "a \\-b // c");
    EXPECT_EQ(release::document_text("man/quorrel.1", source), "`a` -b // c");
    EXPECT_EQ(release::document_text("web/CMakeLists.txt", source), "`a` \\-b c");
}

TEST(DocumentText, PhraseHeldAsWordsOfItsOwn)
{
    // A phrase is checked only at an end that is itself a letter or digit: "-1" may follow
    // anything, while "2.1 to 3.0 s" is refused after the 1 of 12.1. The row with "6 QUIT" twice
    // needs the search to go on after a refused match.
    const struct {
        const char* text;
        const char* phrase;
        bool held;
    } cases[] = {
        {"6 QUIT", "6 QUIT", true},
        {"SELECT 6 QUIT PRESS", "6 QUIT", true},
        {"6 QUITS", "6 QUIT", false},
        {"16 QUIT", "6 QUIT", false},
        {"16 QUIT, 6 QUIT.", "6 QUIT", true},
        {"takes 12.1 to 3.0 s", "2.1 to 3.0 s", false},
        {"takes 2.1 to 3.0 s.", "2.1 to 3.0 s", true},
        {"(\"Overflow\"),x", "(\"Overflow\"),", true},
        {"X? -1", "-1", true},
        {"abc", "", false},
        {"two to three", "two to three seconds", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(release::holds_phrase(c.text, c.phrase), c.held) << c.phrase << " in " << c.text;
}

TEST(DocumentText, ColumnsCountCharacters)
{
    // The last line takes 18 bytes but 12 columns: the prime and the minus sign are three bytes
    // each, and the two raised digits two each.
    const struct {
        const char* line;
        std::size_t columns;
    } cases[] = {{"", 0}, {"abc", 3}, {"K1, P, Q, J1_2_MUL1 \u2026", 21}, {"X\u2032 and 2\u00b3\u00b2\u22121", 12}};
    for (const auto& c : cases) EXPECT_EQ(release::columns(c.line), c.columns) << c.line;
}

}  // namespace

// The fact file read: facts with their phrases and places, width rules,
// and anything else refused with its line, so that a slip in the file
// cannot leave a fact unchecked.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "release/fact_file.h"

namespace {

// One text holds both kinds of paragraph along with comments, a double blank line and a last line
// without a line end, so the splitting is checked together with the building.
TEST(FactFile, FactsAndWidthsAsWritten)
{
    const release::FactFile file = release::parse_fact_file("# a comment\n"
                                                            "fact: the rule\n"
                                                            "text: counts  as\tits code\n"
                                                            "text: a to f\n"
                                                            "in: quorrel --help\n"
                                                            "in: man/quorrel.1\n"
                                                            "\n"
                                                            "\n"
                                                            "fact: the menu\n"
                                                            "from: quorrel menu\n"
                                                            "# between the lines\n"
                                                            "in: doc/guide.md\n"
                                                            "\n"
                                                            "within: 100 columns\n"
                                                            "in: README.md\n"
                                                            "in: doc/guide.md");
    // Fatal, because the indexing below would run past the vector if a paragraph were lost.
    ASSERT_EQ(file.facts.size(), 2u);
    const release::Fact& rule = file.facts[0];
    EXPECT_EQ(rule.name, "the rule");
    // The two blanks and the tab in the first phrase each come out as one blank.
    EXPECT_EQ(rule.texts, (std::vector<std::string>{"counts as its code", "a to f"}));
    EXPECT_EQ(rule.source, "");
    EXPECT_EQ(rule.places, (std::vector<std::string>{"quorrel --help", "man/quorrel.1"}));
    EXPECT_EQ(rule.line, 2);
    const release::Fact& menu = file.facts[1];
    EXPECT_TRUE(menu.texts.empty());
    EXPECT_EQ(menu.source, "quorrel menu");
    // The comment between from: and in: has not split the fact in two.
    EXPECT_EQ(menu.places, std::vector<std::string>{"doc/guide.md"});
    // Before it stand the comment, the first fact's five lines and two blank lines, eight in all.
    EXPECT_EQ(menu.line, 9);
    ASSERT_EQ(file.widths.size(), 1u);
    EXPECT_EQ(file.widths[0].columns, 100u);
    // The last document is read although no "\n" follows it.
    EXPECT_EQ(file.widths[0].documents, (std::vector<std::string>{"README.md", "doc/guide.md"}));
}

TEST(FactFile, AnythingElseIsRefusedWithItsLine)
{
    // The two bad widths fail in different ways: "100" has nothing after its digits, "wide
    // columns" has no digit in front.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"fact: a\ntext: x\nin: y\nplace: z\n", "line 4: unexpected \"place:\" in fact \"a\""},
        {"fact: a\nin: y\n", "line 1: fact \"a\" needs text: lines or one from:, not both"},
        {"fact: a\ntext: x\nfrom: p menu\nin: y\n", "line 1: fact \"a\" needs text: lines or one from:, not both"},
        {"fact: a\ntext: x\n", "line 1: fact \"a\" has no in: line"},
        {"\nfact a\n", "line 2: no \"KEY: value\": fact a"},
        {"text: x\nin: y\n", "line 1: a paragraph starts with fact: or within:"},
        {"within: 100\nin: y\n", "line 1: expected \"within: N columns\""},
        {"within: wide columns\nin: y\n", "line 1: expected \"within: N columns\""},
        {"within: 80 columns\n", "line 1: a width rule without documents"},
        {"within: 80 columns\nin: a\ntext: b\n", "line 3: a width rule takes in: lines only"},
    };
    for (const auto& c : cases) {
        try {
            release::parse_fact_file(c.text);
            // Reached only if nothing was thrown; it does not end the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            // The std::string on the right makes this compare characters, not pointers.
            EXPECT_EQ(e.what(), std::string("fact file, ") + c.message) << c.text;
        }
    }
}

}  // namespace

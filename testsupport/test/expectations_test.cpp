// The checks of a case: each kind holding and failing on a small screen,
// with what was found instead; the escapes of quoted texts; comments and
// blank lines; and every malformed check reported, never passed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/expectations.h"

namespace {

using testsupport::FailedCheck;

// What failed, without the lines.
std::vector<std::string> failed_expectations(const std::string& checks, const std::string& screen, int status)
{
    std::vector<std::string> what;
    for (const FailedCheck& f : testsupport::failed_expectations(checks, screen, status)) what.push_back(f.what);
    return what;
}

// A screen with trailing blanks, a repeated line and no final line end.
const std::string screen = "SELECT BY NUMBER 7\n1 TEST SMALL FUNCTIONS \nX= 0\t1\nX= 0\t1\nZ= 5 \n\nPress a key";

struct Checked {
    std::string check;
    std::string found;  // empty when the check holds
};

TEST(Expectations, EachCheckHoldsOrSaysWhatWasFound)
{
    const Checked cases[] = {
        {"has \"X= 0\\t1\"", ""},
        {"has \"1 TEST SMALL FUNCTIONS\"", "no line is \"1 TEST SMALL FUNCTIONS\""},
        {"has \"\"", ""},
        {"has \"Press a key\"", ""},
        {"contains \"SMALL FUNC\"", ""},
        {"contains \"TABLES\"", "no line holds \"TABLES\""},
        {"lacks \"TABLES\"", ""},
        {"lacks \"X=\"", "line 3, 4 holds it: \"X= 0\\t1\""},
        {"count 2 \"X= 0\\t1\"", ""},
        {"count 0 \"Z= 5\"", ""},
        {"count 1 \"X= 0\\t1\"", "2 lines are \"X= 0\\t1\" (line 3, 4)"},
        {"count 1 \"Y= 0\"", "0 lines are \"Y= 0\""},
        {"order \"SELECT BY NUMBER 7\" \"Z= 5 \" \"Press a key\"", ""},
        {"order \"Z= 5 \" \"SELECT BY NUMBER 7\"", "no line \"SELECT BY NUMBER 7\" after \"Z= 5 \" (line 5)"},
        {"order \"Y\" \"Z= 5 \"", "no line is \"Y\""},
        {"next \"X= 0\\t1\" \"Z= 5 \" \"\"", ""},
        {"next \"SELECT BY NUMBER 7\" \"1 TEST SMALL FUNCTIONS \"", ""},
        {"next \"SELECT BY NUMBER 7\" \"X= 0\\t1\"",
         "after \"SELECT BY NUMBER 7\" (line 1) came \"1 TEST SMALL FUNCTIONS \" at line 2"},
        {"next \"Press a key\" \"1\"", "after \"Press a key\" (line 7) came the end of the screen"},
        {"next \"SELECT\" \"1\"", "no line is \"SELECT\""},
        {"last \"Press a key\"", ""},
        {"last \"Z= 5 \"", "the last line is \"Press a key\""},
        {"status 2", ""},
        {"status 0", "the status is 2"},
    };
    for (const Checked& c : cases) {
        const std::vector<std::string> failures = failed_expectations(c.check + "\n", screen, 2);
        if (c.found.empty()) {
            EXPECT_EQ(failures, std::vector<std::string>{}) << c.check;
        } else {
            EXPECT_EQ(failures, std::vector<std::string>{"check at line 1 of expect failed: " + c.check +
                                                         "\n    found: " + c.found});
        }
    }
}

TEST(Expectations, ALineOfTheScreenKeepsItsCarriageReturnAndAFinalLineEndEndsTheLastLine)
{
    EXPECT_EQ(failed_expectations("has \"a\\x0d\"\nlast \"b\"\ncount 0 \"\"\n", "a\r\nb\n", 0),
              std::vector<std::string>{});
    EXPECT_EQ(failed_expectations("last \"\"\n", "", 0).size(), 1u);
}

TEST(Expectations, EscapesCommentsAndBlankLines)
{
    const std::string checks = "# what the screen must show\n"
                               "\n"
                               "has \"say \\\"hi\\\" \\\\ \\x41#\"   # a comment after a check\n"
                               "\t  count 1 \"tab\\there\"\n";
    EXPECT_EQ(failed_expectations(checks, "say \"hi\" \\ A#\ntab\there\n", 0), std::vector<std::string>{});
    EXPECT_EQ(failed_expectations(checks, "say hi\ntab\there\n", 0).size(), 1u);
    EXPECT_EQ(testsupport::quoted("a \"b\" \\ \t\x01\x7f "), "\"a \\\"b\\\" \\\\ \\t\\x01\\x7f \"");
}

TEST(Expectations, AMalformedCheckIsReportedAndNeverPassedOver)
{
    const char* malformed[] = {
        "hsa \"x\"",        // no such check
        "has",              // no text
        "has \"a\" \"b\"",  // two texts
        "has x",            // a word for a text
        "has \"x",          // no closing quote
        "has \"x\\q\"",     // no such escape
        "has \"x\\x4\"",    // \x with one digit
        "has \"x\"y",       // no blank after the text
        "count \"x\"",      // no number
        "count -1 \"x\"",   // not a number
        "count 2 \"x\" 3",  // a number after the text
        "order \"x\"",      // one text in an order
        "next \"x\"",       // nothing to follow it
        "status",           // no status
        "status 1 \"x\"",   // a text for a status
        "\"x\" has",        // the text first
        "has \"x\"\r",      // a CR after it
    };
    for (const char* check : malformed) {
        const std::vector<std::string> failures =
            failed_expectations("has \"x\"\n" + std::string(check) + "\n", "x\n", 0);
        ASSERT_EQ(failures.size(), 1u) << check;
        EXPECT_EQ(failures[0].rfind("malformed check at line 2 of expect: " + std::string(check) + "\n", 0), 0u)
            << failures[0];
    }
}

TEST(Expectations, ASectionWithoutAnyCheckFails)
{
    for (const char* checks : {"", "\n", "# only a comment\n  \n"})
        EXPECT_EQ(failed_expectations(checks, "x\n", 0),
                  std::vector<std::string>{"the expect section holds no check"})
            << '"' << checks << '"';
}

TEST(Expectations, EveryFailingCheckIsReportedInTheOrderWrittenWithItsLine)
{
    const std::vector<FailedCheck> failures =
        testsupport::failed_expectations("has \"a\"\nhas \"x\"\n\nlacks \"x\"\nstatu 1\n", "x\n", 0);
    std::vector<std::size_t> lines;
    for (const FailedCheck& f : failures) lines.push_back(f.line);
    EXPECT_EQ(lines, (std::vector<std::size_t>{1, 4, 5}));
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0].what.rfind("check at line 1 ", 0), 0u);
    EXPECT_EQ(failures[1].what.rfind("check at line 4 ", 0), 0u);
    EXPECT_EQ(failures[2].what.rfind("malformed check at line 5 ", 0), 0u);
    EXPECT_EQ(testsupport::failed_expectations("", "x\n", 0),
              (std::vector<FailedCheck>{{0, "the expect section holds no check"}}));
}

}  // namespace

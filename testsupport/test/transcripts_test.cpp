// Finding the transcripts of a folder: every NAME.case in the order of the
// names, with its header, checks, input, clock, status and screen; the case
// files that are refused; the text a case is written back as; the test name
// of each; and the checks of a case reported with what the case shows.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "testsupport/test/temp_folder.h"
#include "testsupport/transcripts.h"

namespace {

using testsupport::find_transcripts;
using testsupport::Transcript;

// A valid expect section to put after a header. Reading a case does not evaluate its checks, so
// the text after has plays no part unless a test compares it.
const std::string checks = "-- expect --\nhas \"x\"\n";

TEST(FindTranscripts, EveryCaseFileInTheOrderOfTheNames)
{
    // The files are written in an order that differs from the sorted one, and the last two have
    // other extensions and must be passed over.
    TempFolder folder;
    folder.write("quit.case", "Quits.\n" + checks + "-- input --\n6\n-- screen --\nscreen of quit\n");
    // A marker directly after another gives empty content: input and screen are present, as
    // required, but hold nothing.
    folder.write("eof.case", "Ends.\n" + checks + "-- input --\n-- status --\n1\n-- screen --\n");
    folder.write("timed.case", "Timed.\n" + checks + "-- input --\n5\n-- clock --\n99 1\n-- screen --\nt\n");
    // The blank before the 2 is accepted, as the number is read with stoi.
    folder.write("overflow.case", "Overflow.\n" + checks + "-- input --\n70000\n-- status --\n 2\n-- screen --\n");
    folder.write("quit.in", "6\n");
    folder.write("notes.txt", "");

    const std::vector<Transcript> found = find_transcripts(folder.path());
    std::vector<std::string> names;
    std::vector<int> statuses;
    for (const Transcript& t : found) {
        names.push_back(t.name);
        statuses.push_back(t.status);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"eof", "overflow", "quit", "timed"}));
    EXPECT_EQ(statuses, (std::vector<int>{1, 2, 0, 0}));

    const Transcript& quit = found[2];
    EXPECT_EQ(quit.file, folder.path() / "quit.case");
    EXPECT_EQ(quit.purpose, "Quits.\n");
    EXPECT_EQ(quit.expect, "has \"x\"\n");
    EXPECT_EQ(quit.input, "6\n");
    EXPECT_EQ(quit.screen, "screen of quit\n");
    EXPECT_FALSE(quit.clock.has_value());
    // The content of a section keeps its line end, so the clock is "99 1\n" and not "99 1".
    EXPECT_EQ(found[3].clock, "99 1\n");
    EXPECT_EQ(found[0].input, "");
    EXPECT_EQ(found[0].screen, "");
}

TEST(FindTranscripts, AStatusSectionWithoutAnExitStatusIsAnError)
{
    // The first two give no number at all, the next two leave text after the number, and the last
    // two fall just outside 0 to 255.
    for (const char* status : {"", "one", "1 2", "2x", "-1", "256"}) {
        // Declared inside the loop so that its destructor clears the folder before the next pass,
        // which uses the same path because the path is built from the test's name.
        TempFolder folder;
        folder.write("bad.case", "Bad.\n" + checks + "-- input --\n-- status --\n" + status + "\n-- screen --\n");
        EXPECT_THROW(find_transcripts(folder.path()), std::runtime_error) << '"' << status << '"';
    }
}

TEST(ReadTranscript, RefusesAFileThatIsNoCase)
{
    struct Case {
        const char* why;
        std::string text;
    };
    // Every text but the last splits into sections properly and is refused by the rules of
    // read_transcript: a blank header, a missing section or one in the wrong place. In the last,
    // "-- input" lacks its closing dashes, so the parser itself refuses the line.
    const Case cases[] = {
        {"no header", checks + "-- input --\n-- screen --\n"},
        {"a blank header", "\n \n" + checks + "-- input --\n-- screen --\n"},
        {"no expect", "H.\n-- input --\n-- screen --\n"},
        {"no input", "H.\n" + checks + "-- screen --\n"},
        {"no screen", "H.\n" + checks + "-- input --\n"},
        {"an unknown section", "H.\n" + checks + "-- input --\n-- output --\n-- screen --\n"},
        {"a section twice", "H.\n" + checks + "-- input --\n-- input --\n-- screen --\n"},
        {"sections out of order", "H.\n" + checks + "-- screen --\n-- input --\n"},
        {"clock after status", "H.\n" + checks + "-- input --\n-- status --\n1\n-- clock --\n-- screen --\n"},
        {"a malformed marker", "H.\n" + checks + "-- input\n-- screen --\n"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const auto file = folder.write("bad.case", c.text);
        try {
            testsupport::read_transcript(file);
            ADD_FAILURE() << c.why << ": read";
        } catch (const std::runtime_error& e) {
            // The full path must be in the message, so that someone reading a whole folder can
            // tell which case is at fault.
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << c.why << ": " << e.what();
        }
    }
}

TEST(TranscriptText, IsReadBackAsTheSameCase)
{
    // The file and expect_line members are left empty and 0, since the written text does not hold
    // them, and they are not compared below. The first case has every section, an input ending in
    // a blank line, and a screen that needs both an escaped -- and the marker for a missing line
    // end. The second leaves out the clock and status and has an empty input.
    Transcript timed{"timed", {}, "Timed.\nSecond line.\n", "status 1\n", 0, "5\n\n", "99 1\n", 1, "--\nno end"};
    Transcript plain{"plain", {}, "Plain.\n", "last \"a\"\n", 0, "", std::nullopt, 0, "a\n\n"};
    for (const Transcript& t : {timed, plain}) {
        TempFolder folder;
        const std::string text = testsupport::transcript_text(t);
        const Transcript back = testsupport::read_transcript(folder.write(t.name + ".case", text));
        EXPECT_EQ(back.purpose, t.purpose);
        EXPECT_EQ(back.expect, t.expect);
        EXPECT_EQ(back.input, t.input);
        EXPECT_EQ(back.clock, t.clock);
        EXPECT_EQ(back.status, t.status);
        EXPECT_EQ(back.screen, t.screen);
        // The section must be there exactly when the status is not 0, which comparing the values
        // read back would not show.
        EXPECT_EQ(text.find("-- status --") != std::string::npos, t.status != 0) << text;
    }
}

TEST(ExpectCaseHolds, AFailedCheckNamesTheCaseWhatItShowsAndWhatWasFound)
{
    // Built by hand, and the path need not exist: expect_case_holds uses it just as text in the
    // report.
    const Transcript t{"menu_replies",
                       "/cases/menu_replies.case",
                       "What 7 does at the menu.\n",
                       "next \"SELECT BY NUMBER 7\" \"1 TEST\"\nstatus 0\n",
                       4,
                       "7\n",
                       std::nullopt,
                       0,
                       ""};
    // The macro demands exactly one failure, so each screen and status is chosen to break one
    // check and satisfy the other. Here status 0 holds and the line after the menu is wrong.
    EXPECT_NONFATAL_FAILURE(testsupport::expect_case_holds(t, "SELECT BY NUMBER 7\nX= 0\n", 0),
                            "case menu_replies, which shows:\nWhat 7 does at the menu.\n"
                            "check at line 1 of expect failed: next \"SELECT BY NUMBER 7\" \"1 TEST\"\n"
                            "    found: after \"SELECT BY NUMBER 7\" (line 1) came \"X= 0\" at line 2");
    EXPECT_NONFATAL_FAILURE(testsupport::expect_case_holds(t, "SELECT BY NUMBER 7\n1 TEST\n", 2),
                            "check at line 2 of expect failed: status 0\n    found: the status is 2");
    // Called without the macro: any failure it adds counts against this test.
    testsupport::expect_case_holds(t, "SELECT BY NUMBER 7\n1 TEST\n", 0);
}

// A failure points at the line of its check in the case file, or at the
// expect marker when the section holds no check.
TEST(ExpectCaseHolds, AFailureIsReportedAtTheLineOfItsCheck)
{
    TempFolder folder;
    const auto file = folder.write("c.case", "Two lines\nof what it shows.\n-- expect --\n"
                                             "# why\nhas \"a\"\nlast \"b\"\n-- input --\n-- screen --\n");
    const Transcript t = testsupport::read_transcript(file);
    EXPECT_EQ(t.expect_line, 4u);
    for (const auto& [screen, expect, line] : {std::tuple{"b\n", "", 5}, {"a\n", "", 6}, {"a\nb\n", "#\n", 3}}) {
        Transcript c = t;
        // An empty string keeps the checks of the file; the change is made to a copy, so the next
        // pass starts from the original.
        if (*expect) c.expect = expect;
        testing::TestPartResultArray results;
        {
            // While this object lives, failures go to results and not to the running test. Its
            // block must close before the assertions below, or their own failures would be
            // collected there and never seen.
            testing::ScopedFakeTestPartResultReporter reporter(&results);
            testsupport::expect_case_holds(c, screen, 0);
        }
        ASSERT_EQ(results.size(), 1) << screen;
        EXPECT_EQ(results.GetTestPartResult(0).file_name(), file.string());
        EXPECT_EQ(results.GetTestPartResult(0).line_number(), line) << screen;
    }
}

TEST(TranscriptName, LettersAndDigitsStayTheRestBecomeUnderscores)
{
    // An underscore is replaced by itself, so a name that already fits comes back unchanged.
    EXPECT_EQ(testsupport::test_name("test5_timing"), "test5_timing");
    EXPECT_EQ(testsupport::test_name("eof at-key.2"), "eof_at_key_2");

    // Has just the param member, which shows that TranscriptName does not insist on gtest's own
    // TestParamInfo.
    struct Info {
        Transcript param;
    };
    const Info info{Transcript{"menu-replies", "/nowhere/menu-replies.case", "", "", 0, "", std::nullopt, 0, ""}};
    EXPECT_EQ(testsupport::TranscriptName{}(info), "menu_replies");
    // Printing goes through PrintTo and keeps the hyphen that the test name above has lost.
    EXPECT_EQ(testing::PrintToString(info.param), "menu-replies");
}

}  // namespace

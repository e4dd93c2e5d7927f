// Finding the transcripts of a folder: every NAME.in in the order of the
// names, the exit status from NAME.status, other files of the name, and
// the test name of each.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "testsupport/test/temp_folder.h"
#include "testsupport/transcripts.h"

namespace {

using testsupport::find_transcripts;
using testsupport::Transcript;

TEST(FindTranscripts, EveryInputFileInTheOrderOfTheNames)
{
    TempFolder folder;
    folder.write("quit.in", "6\n");
    folder.write("quit.out", "screen of quit\n");
    folder.write("eof.in", "");
    folder.write("eof.out", "");
    folder.write("eof.status", "1\n");
    folder.write("timed.in", "5\n");
    folder.write("timed.clock", "99 1\n");
    folder.write("overflow.in", "70000\n");
    folder.write("overflow.status", " 2");
    folder.write("screen_without_input.out", "");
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
    EXPECT_EQ(quit.input(), "6\n");
    EXPECT_EQ(quit.screen(), "screen of quit\n");
    EXPECT_EQ(quit.file(".clock"), folder.path() / "quit.clock");
    EXPECT_FALSE(quit.has(".clock"));
    EXPECT_TRUE(found[3].has(".clock"));
    EXPECT_THROW(found[3].screen(), std::runtime_error);  // timed has no .out
}

TEST(FindTranscripts, AStatusFileWithoutAnExitStatusIsAnError)
{
    for (const char* status : {"", "one", "1 2", "2x", "-1", "256"}) {
        TempFolder folder;
        folder.write("bad.in", "");
        folder.write("bad.status", status);
        EXPECT_THROW(find_transcripts(folder.path()), std::runtime_error) << '"' << status << '"';
    }
}

TEST(TranscriptName, LettersAndDigitsStayTheRestBecomeUnderscores)
{
    EXPECT_EQ(testsupport::test_name("test5_timing"), "test5_timing");
    EXPECT_EQ(testsupport::test_name("eof at-key.2"), "eof_at_key_2");

    struct Info {
        Transcript param;
    };
    const Info info{Transcript{"menu-replies", "/nowhere", 0}};
    EXPECT_EQ(testsupport::TranscriptName{}(info), "menu_replies");
    EXPECT_EQ(testing::PrintToString(info.param), "menu-replies");
}

}  // namespace

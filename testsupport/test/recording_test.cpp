// The recorder's main: a case gets only its screen and status written from
// the run, an example its .screen; nothing is written when nothing changed;
// files of another kind and case files that cannot be read are refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testsupport/recording.h"
#include "testsupport/test/temp_folder.h"
#include "testsupport/text.h"

namespace {

using testsupport::read_file;
using testsupport::RecordedRun;

// A run that shows what it was given, and ends with status 1 when it had a clock.
RecordedRun echo_run(const std::string& input, const std::optional<std::string>& clock)
{
    return {"typed: " + input + (clock ? "clock: " + *clock : ""), clock ? 1 : 0};
}

int record(const std::vector<std::string>& files, std::string& printed)
{
    std::vector<const char*> argv{"record"};
    for (const std::string& f : files) argv.push_back(f.c_str());
    testing::internal::CaptureStdout();
    const int status = testsupport::record_screens(static_cast<int>(argv.size()), argv.data(), echo_run);
    printed = testing::internal::GetCapturedStdout();
    return status;
}

TEST(RecordScreens, RewritesOnlyTheScreenAndStatusOfACase)
{
    TempFolder folder;
    const std::string head = "Shows it.\n-- expect --\nhas \"typed: 5\"  # kept\n-- input --\n5\n";
    const std::string timed = folder.write("timed.case", head + "-- clock --\n9 1\n-- screen --\nold\n").string();
    const std::string plain =
        folder.write("plain.case", head + "-- status --\n2\n-- screen (no final line end) --\nold\n").string();
    std::string printed;
    EXPECT_EQ(record({timed, plain}, printed), 0);
    EXPECT_EQ(read_file(timed), head + "-- clock --\n9 1\n-- status --\n1\n-- screen --\ntyped: 5\nclock: 9 1\n");
    EXPECT_EQ(read_file(plain), head + "-- screen --\ntyped: 5\n");
    EXPECT_EQ(printed, "recorded " + timed + "\nrecorded " + plain + "\n");

    EXPECT_EQ(record({timed, plain}, printed), 0);
    EXPECT_EQ(printed, "");  // nothing changed: nothing written
    EXPECT_EQ(read_file(plain), head + "-- screen --\ntyped: 5\n");
}

TEST(RecordScreens, AnExampleGetsItsScreenFile)
{
    TempFolder folder;
    const std::string table = folder.write("table1.txt", "1\n6\n").string();
    std::string printed;
    EXPECT_EQ(record({table}, printed), 0);
    EXPECT_EQ(read_file(folder.path() / "table1.screen"), "typed: 1\n6\n");
    EXPECT_EQ(printed, "recorded " + (folder.path() / "table1.screen").string() + "\n");
    EXPECT_EQ(record({table}, printed), 0);
    EXPECT_EQ(printed, "");
}

TEST(RecordScreens, RefusesOtherFilesAndCasesThatCannotBeReadAndGoesOn)
{
    TempFolder folder;
    const std::string other = folder.write("notes.in", "1\n").string();
    const std::string broken = folder.write("broken.case", "-- input --\n1\n").string();  // no header
    const std::string good = folder.write("good.case", "G.\n-- expect --\n-- input --\n1\n-- screen --\n").string();
    std::string printed;
    testing::internal::CaptureStderr();
    EXPECT_EQ(record({other, broken, good}, printed), 2);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(other), std::string::npos) << errors;
    EXPECT_NE(errors.find(broken), std::string::npos) << errors;
    EXPECT_EQ(read_file(broken), "-- input --\n1\n");
    EXPECT_EQ(printed, "recorded " + good + "\n");
}

}  // namespace

// Whole sessions as data: each transcripts/NAME.in is fed to the program
// through the scripted console, and everything it prints must equal
// transcripts/NAME.out exactly. NAME.clock, where present, is the script of
// the clock of whole seconds ("SECOND READS" lines); without it the clock
// must not be read. A session ends with choice 6 (status 0) unless
// NAME.status holds 1: then it runs out of input, with the note on stderr.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "scripted_clock.h"
#include "testsupport/text.h"
#include "testsupport/transcripts.h"
#include "vantrel/dialogues.h"
#include "vantrel/script_console.h"

namespace {

std::vector<testsupport::Transcript> transcripts()
{
    return testsupport::find_transcripts(VANTREL_TRANSCRIPTS);
}

class Transcript : public testing::TestWithParam<testsupport::Transcript> {};

TEST_P(Transcript, ScreenMatchesExactly)
{
    const testsupport::Transcript& t = GetParam();
    std::istringstream in(t.input());
    std::ostringstream out, err;
    vantrel::ScriptConsole con(in, out);

    int status = -1;
    if (t.has(".clock")) {
        ScriptedClock clock = ScriptedClock::from_text(testsupport::read_file(t.file(".clock")));
        status = vantrel::run_vantrel(con, clock, err);
        EXPECT_TRUE(clock.used_up()) << "the clock script has reads left";
    } else {
        UnusedClock clock;
        status = vantrel::run_vantrel(con, clock, err);
    }

    EXPECT_EQ(out.str(), t.screen());
    EXPECT_EQ(status, t.status);
    if (t.status == 1) {
        EXPECT_EQ(err.str(), "vantrel: end of input\n");
    } else {
        EXPECT_EQ(err.str(), "");
        std::string rest;
        EXPECT_FALSE(std::getline(in, rest)) << "input left after choice 6: " << rest;
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, Transcript, testing::ValuesIn(transcripts()), testsupport::TranscriptName{});

TEST(Transcripts, ThereAreSome)
{
    EXPECT_GE(transcripts().size(), 10u);
}

}  // namespace

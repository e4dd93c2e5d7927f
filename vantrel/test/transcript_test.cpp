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
#include "vantrel/script_side.h"

namespace {

std::vector<testsupport::Transcript> transcripts()
{
    return testsupport::find_transcripts(VANTREL_TRANSCRIPTS);
}

// The input with each line end written as `line_end`.
std::string with_line_ends(const std::string& input, const std::string& line_end)
{
    std::string text;
    for (const char c : input) text += c == '\n' ? line_end : std::string(1, c);
    return text;
}

// Runs the transcript with its input's line ends written as `line_end`.
void check_transcript(const testsupport::Transcript& t, const std::string& line_end)
{
    std::istringstream in(with_line_ends(t.input(), line_end));
    std::ostringstream out, err;
    vantrel::ScriptSide side(in, out);
    vantrel::Console con(side, {.echo_lines = true});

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

class Transcript : public testing::TestWithParam<testsupport::Transcript> {};

TEST_P(Transcript, ScreenMatchesExactly) { check_transcript(GetParam(), "\n"); }

// The same session saved with CR LF line ends gives the same screen: every
// kind of reply (numbers, keys, the prelude's P) ends at the CR.
TEST_P(Transcript, SameScreenWithCarriageReturnLineEnds) { check_transcript(GetParam(), "\r\n"); }

INSTANTIATE_TEST_SUITE_P(Sessions, Transcript, testing::ValuesIn(transcripts()), testsupport::TranscriptName{});

TEST(Transcripts, ThereAreSome)
{
    EXPECT_GE(transcripts().size(), 10u);
}

}  // namespace

// Whole sessions as data: the input of each transcripts/NAME.case is fed to
// the program through the scripted console, and everything it prints must
// equal the case's screen exactly, and its checks must hold. The case's
// clock, where present, is the script of the clock of whole seconds
// ("SECOND READS" lines); without it the clock must not be read. A session
// ends with choice 6 (status 0) unless the case's status is 1: then it runs
// out of input, with the note on stderr.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "testsupport/text.h"
#include "testsupport/transcripts.h"
#include "vantrel/test/scripted_session.h"

namespace {

std::vector<testsupport::Transcript> transcripts() { return testsupport::find_transcripts(VANTREL_TRANSCRIPTS); }

// Runs the transcript with its input's line ends written as `line_end`.
void check_transcript(const testsupport::Transcript& t, const std::string& line_end)
{
    ScriptedSession session(testsupport::with_line_ends(t.input, line_end));
    const int status = session.run(t.clock);
    EXPECT_TRUE(session.clock_used_up) << "the clock script has reads left";

    EXPECT_EQ(session.out.str(), t.screen);
    EXPECT_EQ(status, t.status);
    testsupport::expect_case_holds(t, session.out.str(), status);
    if (t.status == 1) {
        EXPECT_EQ(session.err.str(), "vantrel: end of input\n");
    } else {
        EXPECT_EQ(session.err.str(), "");
        std::string rest;
        EXPECT_FALSE(std::getline(session.in, rest)) << "input left after choice 6: " << rest;
    }
}

class Transcript : public testing::TestWithParam<testsupport::Transcript> {};

TEST_P(Transcript, ScreenMatchesExactly) { check_transcript(GetParam(), "\n"); }

// The same session saved with CR LF line ends gives the same screen: every
// kind of reply (numbers, keys, the prelude's P) ends at the CR.
TEST_P(Transcript, SameScreenWithCarriageReturnLineEnds) { check_transcript(GetParam(), "\r\n"); }

INSTANTIATE_TEST_SUITE_P(Sessions, Transcript, testing::ValuesIn(transcripts()), testsupport::TranscriptName{});

TEST(Transcripts, ThereAreSome) { EXPECT_GE(transcripts().size(), 10u); }

}  // namespace

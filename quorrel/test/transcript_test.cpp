// Whole sessions with scripted replies, compared exactly with the screen
// they must give, and the checks of each case must hold: the input of
// transcripts/NAME.case is what the operator types, its screen what must be
// shown, its header what the case shows. A session ends with choice 6
// (status 0) unless the case's status says otherwise: 1 when the input runs
// out (with the note on standard error), 2 for an overflow. The clock stands
// still, so every time shows as zero. Each screen and status is written by
// tools/record; the header and checks of a case are written by hand.
#include <gtest/gtest.h>

#include <string>

#include "quorrel/test/scripted.h"
#include "testsupport/text.h"
#include "testsupport/transcripts.h"

namespace {

using testsupport::Transcript;

// Runs the transcript with its replies' line ends written as `line_end`.
void check_transcript(const Transcript& t, const std::string& line_end)
{
    quorrel_test::Scripted session(testsupport::with_line_ends(t.input, line_end), quorrel_test::FakeClock{});
    const int status = session.run();
    EXPECT_EQ(status, t.status);
    EXPECT_EQ(session.out.str(), t.screen);
    testsupport::expect_case_holds(t, session.out.str(), status);
    EXPECT_EQ(session.err.str(), t.status == 1 ? "quorrel: end of input\n" : "");
}

class Transcripts : public testing::TestWithParam<Transcript> {};

TEST_P(Transcripts, ScreenIsExactlyAsExpected) { check_transcript(GetParam(), "\n"); }

// The same replies saved with CR LF line ends give the same screen: every
// kind of reply (numbers, words, PAT? and the coda question) ends at the CR.
TEST_P(Transcripts, SameScreenWithCarriageReturnLineEnds) { check_transcript(GetParam(), "\r\n"); }

INSTANTIATE_TEST_SUITE_P(Sessions, Transcripts,
                         testing::ValuesIn(testsupport::find_transcripts(QUORREL_TEST_DATA "/transcripts")),
                         testsupport::TranscriptName{});

}  // namespace

// Whole sessions with scripted replies, compared exactly with the screen
// they must give: transcripts/NAME.in is what the operator types,
// transcripts/NAME.out the screen. A session ends with choice 6 (status 0)
// unless NAME.status says otherwise: 1 when the input runs out (with the
// note on standard error), 2 for an overflow. The clock stands still, so
// every time shows as zero.
//
// The sessions: menu_replies (empty, 0, 7, -1, 0.5, then 6.5),
// menu_overflow (70000), small_functions_then_main (test 1, then 3XYZ:
// test 3 on zeros), prelude_trace (2.5; PAT? empty and 4; then 3,4),
// prelude_main_coda (more-message replies; ABCD reply 2), repeated_blocks
// (N = 3, 0, -5; ABCD replies 1, 0, -1), block_count_overflow, pat_overflow
// (2^31 for the 32-bit reply), end_of_input (at X of test 1),
// end_of_input_at_the_menu (the screen before the first reply, which the
// fault tests take as theirs). Each NAME.out is written by tools/record.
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
    quorrel_test::Scripted session(testsupport::with_line_ends(t.input(), line_end), quorrel_test::FakeClock{});
    EXPECT_EQ(session.run(), t.status);
    EXPECT_EQ(session.out.str(), t.screen());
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

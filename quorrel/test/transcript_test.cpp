// Whole sessions with scripted replies, compared exactly with the screen
// they must give: transcripts/NAME.in is what the operator types,
// transcripts/NAME.out the screen. The clock stands still, so every time
// shows as zero.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "scripted.h"

namespace {

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Transcript {
    const char* name;
    int status;
    const char* note;  // what standard error shows
};

// Runs the transcript with its replies' line ends written as `line_end`.
void check_transcript(const Transcript& t, const std::string& line_end)
{
    const std::string dir = QUORREL_TEST_DATA "/transcripts/";
    std::string replies;
    for (const char c : read_file(dir + t.name + ".in")) replies += c == '\n' ? line_end : std::string(1, c);
    quorrel_test::Scripted session(replies, quorrel_test::FakeClock{});
    EXPECT_EQ(session.run(), t.status);
    EXPECT_EQ(session.out.str(), read_file(dir + t.name + ".out"));
    EXPECT_EQ(session.err.str(), t.note);
}

class Transcripts : public testing::TestWithParam<Transcript> {};

TEST_P(Transcripts, ScreenIsExactlyAsExpected) { check_transcript(GetParam(), "\n"); }

// The same replies saved with CR LF line ends give the same screen: every
// kind of reply (numbers, words, PAT? and the coda question) ends at the CR.
TEST_P(Transcripts, SameScreenWithCarriageReturnLineEnds) { check_transcript(GetParam(), "\r\n"); }

INSTANTIATE_TEST_SUITE_P(
    Sessions, Transcripts,
    testing::Values(Transcript{"menu_replies", 0, ""},              // empty, 0, 7, -1, 0.5, then 6.5
                    Transcript{"menu_overflow", 2, ""},             // 70000
                    Transcript{"small_functions_then_main", 0, ""}, // test 1, then 3XYZ: test 3 on zeros
                    Transcript{"prelude_trace", 0, ""},             // 2.5; PAT? empty and 4; then 3,4
                    Transcript{"prelude_main_coda", 0, ""},         // more-message replies; ABCD reply 2
                    Transcript{"repeated_blocks", 0, ""},           // N = 3, 0, -5; ABCD replies 1, 0, -1
                    Transcript{"block_count_overflow", 2, ""},
                    Transcript{"pat_overflow", 2, ""},              // 2^31 for the 32-bit reply
                    Transcript{"end_of_input", 1, "quorrel: end of input\n"}),
    [](const testing::TestParamInfo<Transcript>& param_info) { return std::string(param_info.param.name); });

}  // namespace

// The messages the page's picture is sent: their kinds and JSON, which
// picture.js reads by these names.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "page_protocol/picture_feed.h"

namespace {

using Sent = std::vector<std::pair<std::string, std::string>>;

// Returns a feed that appends to sent, which it holds by reference, so sent must outlive the feed.
// The views are copied into strings because the text behind them may end with the call.
page_protocol::PageMessageFeed recording(Sent& sent)
{
    return page_protocol::PageMessageFeed(
        [&sent](std::string_view kind, std::string_view json) { sent.emplace_back(kind, json); });
}

TEST(PictureFeed, AStepIsSentWithItsNamedInputsResultsAndInnerWordsAfterTheLinesThatPrintedThem)
{
    Sent sent;
    auto feed = recording(sent);
    page_protocol::StepWords words;
    words.inputs.word("X", 0xA0u).word("M", 0xA4u);
    words.results.word("R1", 0xFFFFFFF0u).word("R2", 0x1u);
    // The 7 shows that any value but 0 is reported as "1".
    words.results.inner("R2", page_protocol::NamedWords().word("u", 0xABCDu).bit("car", 7).bit("none", 0));
    feed.printed("R2");
    feed.step(4, 2, words);
    feed.coda_step(4, 'T', words);
    feed.z(4, 0x7u);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent.front(), (std::pair<std::string, std::string>{"line", R"({"name":"R2"})"}));
    // With the line message removed, index 0 is the numbered step, 1 the coda step and 2 the z
    // message.
    sent.erase(sent.begin());
    // The part both step messages share, from the inputs to the closing brace of the whole
    // message; the expectations below put the test number and the differing block text in front.
    const std::string body = R"("inputs":{"X":"000000A0","M":"000000A4"},)"
                             R"("results":{"R1":"FFFFFFF0","R2":"00000001"},)"
                             R"("inner":{"R2":{"u":"0000ABCD","car":"1","none":"0"}}})";
    EXPECT_EQ(sent[0], (std::pair<std::string, std::string>{"step", R"({"test":4,"block":"2",)" + body}));
    EXPECT_EQ(sent[1].second, R"({"test":4,"block":"T",)" + body);
    EXPECT_EQ(sent[2], (std::pair<std::string, std::string>{"z", R"({"test":4,"z":"00000007"})"}));
}

TEST(PictureFeed, APreludeIsSentByItsNamesInTheOrderGiven)
{
    Sent sent;
    auto feed = recording(sent);
    page_protocol::PreludeWords words;
    words.typed = true;
    words.words.word("J", 0).word("PAT", 0xE6u);
    const std::uint32_t bytes[] = {0x00, 0xFF, 0x1A, 0x100};  // only the low byte of each is sent
    // 0x100 has a zero low byte and so gives the last "00". The empty list gives an empty text,
    // and its field is still sent.
    words.words.inner("PAT", page_protocol::NamedWords().bytes("bytes", bytes).bytes("none", {}));
    feed.start();
    feed.prelude(2, words);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::pair<std::string, std::string>{"start", "{}"}));
    // The inner words stand beside "words" under the name PAT, not inside the value's own entry.
    EXPECT_EQ(sent[1], (std::pair<std::string, std::string>{
                           "prelude", R"({"test":2,"typed":true,"words":{"J":"00000000","PAT":"000000E6"},)"
                                      R"("inner":{"PAT":{"bytes":"00 FF 1A 00","none":""}}})"}));
}

TEST(PictureFeed, NamesAndTextsAreEscapedAsJson)
{
    Sent sent;
    auto feed = recording(sent);
    page_protocol::PreludeWords words;
    words.words.word("a\"b\\c\n", 1);
    feed.prelude(5, words);
    ASSERT_EQ(sent.size(), 1u);
    // Without inner words the "inner" field is still there, as an empty object.
    EXPECT_EQ(sent[0].second, R"({"test":5,"typed":false,"words":{"a\"b\\c\u000a":"00000001"},"inner":{}})");
}

}  // namespace

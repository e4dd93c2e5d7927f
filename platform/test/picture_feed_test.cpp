// The messages the page's picture is sent: their kinds and JSON, which
// picture.js reads by these names.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/picture_feed.h"

namespace {

using Sent = std::vector<std::pair<std::string, std::string>>;

// The feed's callback refers to `sent`, which must therefore outlive the feed. Kind and JSON
// arrive as views and are copied into strings, so they can be compared after the call.
platform::PageMessageFeed recording(Sent& sent)
{
    return platform::PageMessageFeed(
        [&sent](std::string_view kind, std::string_view json) { sent.emplace_back(kind, json); });
}

TEST(PictureFeed, AStepIsSentWithItsInputsAndTwelveResultsInEightDigits)
{
    Sent sent;
    auto feed = recording(sent);
    platform::StepWords words;
    // Small inputs show the padding with zeros, 0xA0 as 000000A0; results near the top of the
    // range show that high words stay unsigned.
    for (std::uint32_t i = 0; i < 9; ++i) words.inputs[i] = 0xA0u + i;
    for (std::uint32_t i = 0; i < 12; ++i) words.results[i] = 0xFFFFFFF0u + i;
    feed.step(4, 2, words);
    feed.coda_step(4, 'T', words);
    feed.z(4, 0x7u);
    ASSERT_EQ(sent.size(), 3u);
    const std::string inputs =
        R"("inputs":{"X":"000000A0","Y":"000000A1","V":"000000A2","W":"000000A3","M":"000000A4",)"
        R"("A":"000000A5","B":"000000A6","C":"000000A7","D":"000000A8"},)";
    // The last brace closes the whole message, so a comparison only has to put test and block in
    // front.
    const std::string results =
        R"("results":["FFFFFFF0","FFFFFFF1","FFFFFFF2","FFFFFFF3","FFFFFFF4","FFFFFFF5","FFFFFFF6",)"
        R"("FFFFFFF7","FFFFFFF8","FFFFFFF9","FFFFFFFA","FFFFFFFB"]})";
    EXPECT_EQ(sent[0], (std::pair<std::string, std::string>{"step", R"({"test":4,"block":"2",)" + inputs + results}));
    EXPECT_EQ(sent[1].second, R"({"test":4,"block":"T",)" + inputs + results);
    EXPECT_EQ(sent[2], (std::pair<std::string, std::string>{"z", R"({"test":4,"z":"00000007"})"}));
}

TEST(PictureFeed, APreludeIsSentByTheNamesOfTheTable)
{
    Sent sent;
    auto feed = recording(sent);
    platform::PreludeWords words;
    words.typed = true;
    words.j1_mul1[5] = 1;  // no power of J1 has exponent 5: not sent
    // The last slot of the array, with the top bit set.
    words.k1_mul2[9] = 0x80000002u;
    words.pat_st = 0xE6u;
    feed.start();
    feed.prelude(2, words);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::pair<std::string, std::string>{"start", "{}"}));
    const std::string& json = sent[1].second;
    EXPECT_EQ(sent[1].first, "prelude");
    // rfind from position 0 can only match at the start, so this checks how the message begins,
    // not merely that it contains the text.
    EXPECT_EQ(json.rfind(R"({"test":2,"typed":true,"words":{"J":"00000000",)", 0), 0u) << json;
    EXPECT_NE(json.find(R"("K1_9_MUL2":"80000002")"), std::string::npos) << json;
    // The two braces show that PAT_ST is the last word and that nothing follows the words object.
    EXPECT_NE(json.find(R"("PAT_ST":"000000E6"}})"), std::string::npos) << json;
    // The name without its modulus suffix, so that neither J1_5_MUL1 nor J1_5_MUL2 can be there.
    EXPECT_EQ(json.find("J1_5"), std::string::npos) << json;
}

}  // namespace

// The messages of one call of a page's compute module, kept as one JSON
// object by their kinds.
#include <gtest/gtest.h>

#include <string>

#include "page_protocol/message_capture.h"

namespace {

TEST(MessageCapture, KeepsEachMessageUnderItsKindInTheOrderSent)
{
    page_protocol::MessageCapture capture;
    page_protocol::PageMessageFeed feed = capture.feed();
    feed.z(3, 0xABCDu);
    feed.start();
    // The body of start is inserted as an object, not as quoted text, and z stays first because it
    // was sent first.
    EXPECT_EQ(std::string(capture.json()), R"({"z":{"test":3,"z":"0000ABCD"},"start":{}})");
}

TEST(MessageCapture, ANewFeedForgetsTheMessagesOfTheLastCall)
{
    page_protocol::MessageCapture capture;
    // The temporary feed is gone after this line, but its message remains, since it was written
    // into capture.
    capture.feed().z(2, 1u);
    EXPECT_EQ(std::string(capture.json()), R"({"z":{"test":2,"z":"00000001"}})");
    capture.feed().start();
    EXPECT_EQ(std::string(capture.json()), R"({"start":{}})");
    // Calling feed() is enough to clear the kept messages, even when nothing is sent afterwards.
    capture.feed();
    EXPECT_EQ(std::string(capture.json()), "{}");
}

TEST(MessageCapture, TheTextStaysTheSameWhenAskedAgain)
{
    page_protocol::MessageCapture capture;
    capture.feed().start();
    // Copied into a string, because the next json() assigns anew the text this pointer refers to.
    const std::string first = capture.json();
    EXPECT_EQ(std::string(capture.json()), first);
}

}  // namespace

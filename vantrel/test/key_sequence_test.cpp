// When the bytes of one key press are complete.
#include <gtest/gtest.h>

#include <string>

#include "vantrel/key_sequence.h"

namespace {

struct Case {
    std::string bytes;
    bool complete;
};

TEST(KeyComplete, TableOfKeys)
{
    const Case cases[] = {
        {"", false},
        {"1", true},
        {"\n", true},
        {"\x1b", false},
        {"\x1b[", false},
        {"\x1b[A", true},  // cursor up
        {"\x1b[1", false},
        {"\x1b[15", false},
        {"\x1b[15~", true},   // F5
        {"\x1b[1;5C", true},  // Ctrl-right
        {"\x1bO", false},
        {"\x1bOP", true},  // F1
        {"\x1bx", true},   // Alt-x
        {"\xc3", false},
        {"\xc3\xa9", true},  // e acute in UTF-8
        {"\xe2\x82", false},
        {"\xe2\x82\xac", true},  // euro sign
        {"\xf0\x9f\x98", false},
        {"\xf0\x9f\x98\x80", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(vantrel::key_complete(c.bytes), c.complete);
    }
}

}  // namespace

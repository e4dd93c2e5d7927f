// Waiting for a program's reads, on cat: a wait ends once the program has
// taken what was typed and blocks reading again, and not before.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "testsupport/input_wait.h"
#include "testsupport/pty_session.h"

namespace {

using namespace std::chrono_literals;
using testsupport::InputWaiter;
using testsupport::PtySession;

TEST(InputWaiter, EachWaitEndsWhenTheProgramHasTakenTheReplyAndReadsAgain)
{
    PtySession cat("/bin/cat");
    InputWaiter input(cat);
    ASSERT_TRUE(input.wait());
    EXPECT_TRUE(testsupport::blocked_on_input(cat.pid()));
    const long before = testsupport::reads_done(cat.pid());
    ASSERT_GE(before, 0);
    // Nothing typed: the program is blocked, but no further read has ended.
    EXPECT_FALSE(testsupport::wait_for_input(cat, before + 1, 100ms));
    EXPECT_FALSE(input.wait(100ms));

    cat.type("one\r");
    ASSERT_TRUE(input.wait());
    EXPECT_GT(testsupport::reads_done(cat.pid()), before);
    EXPECT_TRUE(cat.wait_for("one\none\n"));
    cat.type("two\r");
    ASSERT_TRUE(input.wait());
    EXPECT_TRUE(cat.wait_for("two\ntwo\n"));

    cat.type("\x04");
    const auto status = cat.wait_status();
    ASSERT_TRUE(status && WIFEXITED(*status));
    // A program that has ended reads nothing.
    EXPECT_FALSE(testsupport::blocked_on_input(cat.pid()));
    EXPECT_FALSE(input.wait(100ms));
}

TEST(FreshSettings, AreThoseEverySessionStartsWith)
{
    const termios fresh = testsupport::fresh_settings();
    PtySession cat("/bin/cat");
    EXPECT_TRUE(testsupport::same_settings(fresh, cat.attributes()));
    EXPECT_NE(fresh.c_lflag & ICANON, 0u);
    EXPECT_NE(fresh.c_lflag & ECHO, 0u);
}

}  // namespace

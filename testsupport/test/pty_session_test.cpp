// The pseudo-terminal session on plain system programs: what is typed is
// read back, settings are seen, the exit status is reported.
#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>

#include "testsupport/pty_session.h"

namespace {

using namespace std::chrono_literals;

TEST(PtySession, TypedLineComesBackThroughTheProgram)
{
    testsupport::PtySession cat("/bin/cat");
    cat.type("hello\r");
    // The terminal echoes the line, then cat writes it again.
    ASSERT_TRUE(cat.wait_for("hello\nhello\n"));
    cat.type("\x04");  // end of input on an empty line
    const auto status = cat.wait_status();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

TEST(PtySession, ReportsSignalsAndSettings)
{
    testsupport::PtySession cat("/bin/cat");
    const termios before = cat.attributes();
    EXPECT_TRUE(testsupport::same_settings(before, cat.attributes()));
    EXPECT_NE(before.c_lflag & ICANON, 0u);
    EXPECT_FALSE(cat.wait_for("never printed", 100ms));
    cat.type("\x03");  // Ctrl-C
    const auto status = cat.wait_status();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), SIGINT);
}

}  // namespace

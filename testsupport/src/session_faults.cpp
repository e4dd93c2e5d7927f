/*
 * Runs a session inside the test process on stream buffers that fail at a chosen point, and checks
 * its status, its note on the error stream and what reached the output. Each check builds an input
 * and an output buffer, run_on wraps them in streams and calls the session, and the buffers are
 * then asked what happened to them. The tables keep references to the caller's sessions, which
 * therefore have to outlive the check.
 */
#include "testsupport/session_faults.h"

#include <gtest/gtest.h>

#include <istream>
#include <ostream>
#include <sstream>
#include <system_error>

#include "testsupport/failing_streambuf.h"
#include "testsupport/held_output.h"

namespace testsupport {

namespace {

using How = FailingStreambuf::How;

std::error_code system_error(std::errc e) { return std::make_error_code(e); }

// The status of a session on these stream buffers.
int run_on(std::streambuf& in, std::streambuf& out, std::ostream& err, const SessionRun& run)
{
    std::istream in_stream(&in);
    std::ostream out_stream(&out);
    return run(in_stream, out_stream, err);
}

struct FailedWrite {
    const char* name;
    const std::string& session;
    // Bytes the output takes before it fails: with 0 not even the first prompt gets out, with 5000
    // the failure comes amid the blocks. The session has to print more than this, as the check
    // expects exactly this many bytes written.
    std::size_t room;
    How how;
    // Left empty for a quiet failure, which carries no system error; the note expected then is the
    // general "Input/output error".
    std::error_code error;
    const char* note;  // after "NAME: "
};

struct FailedRead {
    const char* name;
    const ReadPoint& point;
    How how;
    std::error_code error;
    // 3 for an error while reading, but 1 when the input merely ends, so the session must tell the
    // two apart.
    int status;
    const char* note;  // after "NAME: "
};

}  // namespace

void check_failed_writes(const std::string& name, const WriteFaultSessions& sessions, const SessionRun& run)
{
    const FailedWrite cases[] = {
        {"disk full at the first prompt", sessions.quit, 0, How::system_error,
         system_error(std::errc::no_space_on_device), "write error: No space left on device"},
        {"pipe closed amid many blocks", sessions.many_blocks, 5000, How::system_error,
         system_error(std::errc::broken_pipe), "write error: Broken pipe"},
        {"a short write", sessions.many_blocks, 100, How::quietly, {}, "write error: Input/output error"},
    };
    for (const FailedWrite& c : cases) {
        SCOPED_TRACE(c.name);
        FailingStreambuf in(c.session, 0, How::quietly);
        FailingStreambuf out("", c.room, c.how, c.error);
        std::ostringstream err;
        EXPECT_EQ(run_on(in, out, err, run), 3);
        EXPECT_EQ(err.str(), name + ": " + c.note + "\n");
        EXPECT_EQ(out.written().size(), c.room);
        EXPECT_EQ(out.writes_after_failure(), 0) << "output went on after the failure";
    }
}

void check_failed_reads(const std::string& name, const ReadFaultSessions& sessions, const SessionRun& run)
{
    const FailedRead cases[] = {
        {"at the first prompt", sessions.first, How::system_error, system_error(std::errc::is_a_directory), 3,
         "error reading input: Is a directory"},
        {"at a word", sessions.word, How::system_error, system_error(std::errc::io_error), 3,
         "error reading input: Input/output error"},
        {"amid a line", sessions.amid_word, How::system_error, system_error(std::errc::io_error), 3,
         "error reading input: Input/output error"},
        {"memory runs out", sessions.word, How::bad_alloc, {}, 3, "error reading input: Cannot allocate memory"},
        {"the input ends", sessions.word, How::quietly, {}, 1, "end of input"},
    };
    for (const FailedRead& c : cases) {
        SCOPED_TRACE(c.name);
        FailingStreambuf in(c.point.input, 0, c.how, c.error);
        // Room for 1048576 bytes, far beyond a few prompts, so that only the input fails here.
        FailingStreambuf out("", 1 << 20, How::quietly);
        std::ostringstream err;
        EXPECT_EQ(run_on(in, out, err, run), c.status);
        EXPECT_EQ(err.str(), name + ": " + c.note + "\n");
        // What was printed is out before the note: the last prompt.
        const std::string& written = out.written();
        const std::string& last_prompt = c.point.last_prompt;
        // Leaves the check if less was written than the prompt holds: the unsigned subtraction
        // below would wrap round and substr would throw.
        ASSERT_GE(written.size(), last_prompt.size());
        EXPECT_EQ(written.substr(written.size() - last_prompt.size()), last_prompt);
    }
}

void check_output_out_before_each_read(const std::string& input, int reads, const std::string& shown,
                                       const SessionRun& run)
{
    HeldOutput out;
    // The input is given the output buffer so that each read can see whether text is still held
    // back there; a prompt not flushed before its read is counted in reads_with_output_held().
    LineByLineInput in(input, out);
    std::ostringstream err;
    EXPECT_EQ(run_on(in, out, err, run), 0);
    EXPECT_EQ(in.reads(), reads);
    EXPECT_EQ(in.reads_with_output_held(), 0);
    EXPECT_FALSE(out.holding()) << "the end leaves output held back";
    EXPECT_NE(out.shown().find(shown), std::string::npos);
}

}  // namespace testsupport

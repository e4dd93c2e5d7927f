/*
 * Runs a built program as a real process and checks how it ends when its streams, memory or stack
 * are short or odd. Each check describes the conditions in a RunSetup, hands it to run_program and
 * compares the status, standard output and standard error that come back. A read or write error is
 * expected to end in status 3 with a single "NAME: note" line on standard error. Where a
 * ScreenForm is given, both screens pass through it before they are compared.
 */
#include "testsupport/program_faults.h"

#include <gtest/gtest.h>

#include <csignal>

#include "testsupport/program_command.h"
#include "testsupport/run_program.h"
#include "testsupport/text.h"

namespace testsupport {

namespace {

using namespace std::chrono_literals;

struct Fault {
    const char* name;
    RunSetup setup;
    const std::string& out;  // what standard output shows, where it is kept
    const char* note;        // after "NAME: "
};

// The screen in `form`, or as it is without one.
std::string in_form(const ScreenForm& form, const std::string& screen) { return form ? form(screen) : screen; }

}  // namespace

void check_io_faults(const BuiltProgram& program, const std::string& quit_session, const std::string& first_screen)
{
    // Fault::out is a reference, not a copy, so the cases without output share this one empty
    // string, which lives as long as the table.
    const std::string nothing;
    const Fault cases[] = {
        {"output to /dev/full",
         {.input = quit_session, .output = Output::dev_full},
         nothing,
         "write error: No space left on device"},
        {"output closed, endless input",
         {.endless_input = true, .output = Output::closed, .timeout = 10s},
         nothing,
         "write error: Bad file descriptor"},
        {"output unread, SIGPIPE ignored",
         {.input = quit_session, .output = Output::closed_pipe, .ignore_sigpipe = true},
         nothing,
         "write error: Broken pipe"},
        {"input a directory", {.input_path = "/"}, first_screen, "error reading input: Is a directory"},
    };
    for (const Fault& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = run_program(program.path, c.setup);
        // With endless input the program can end only by noticing that its writes fail. If it does
        // not, run_program kills it after 10 s, timed_out is set and exit_code() gives -1.
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_code(), 3) << run.status;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, program.name + ": " + c.note + "\n");
    }
}

void check_sigpipe_ends(const BuiltProgram& program, const std::string& quit_session)
{
    // With SIGPIPE at its default action, the write to a pipe without a reader kills the program
    // before it can print a note: hence a signal instead of status 3, and an empty standard error.
    const ProgramRun run = run_program(program.path, {.input = quit_session, .output = Output::closed_pipe});
    EXPECT_EQ(run.end_signal(), SIGPIPE) << run.status;
    EXPECT_EQ(run.err, "");
}

void check_crlf_script(const BuiltProgram& program, const std::string& lf, const std::vector<std::string>& shown,
                       const ScreenForm& form)
{
    const ProgramRun with_lf = run_program(program.path, {.input = lf});
    const ProgramRun with_crlf = run_program(program.path, {.input = with_line_ends(lf, "\r\n")});
    // Stops here if the script fails even with plain line ends; the comparisons below could
    // otherwise pass on two equal failures.
    ASSERT_EQ(with_lf.exit_code(), 0) << with_lf.err;
    for (const std::string& text : shown)
        EXPECT_NE(with_lf.out.find(text), std::string::npos) << text << '\n' << with_lf.out;
    // Compares the raw wait status, so an exit code and an ending signal are both covered.
    EXPECT_EQ(with_crlf.status, with_lf.status);
    EXPECT_EQ(in_form(form, with_crlf.out), in_form(form, with_lf.out));
    EXPECT_EQ(with_crlf.err, "");
}

void check_long_line_held_once(const BuiltProgram& program, const std::string& input_path, int megabytes,
                               const std::vector<std::string>& shown)
{
    if (address_sanitizer) GTEST_SKIP() << "memory figures mean nothing under the address sanitizer";
    const ProgramRun run = run_program(program.path, {.input_path = input_path});
    EXPECT_EQ(run.exit_code(), 0) << run.status << ' ' << run.err;
    for (const std::string& text : shown) EXPECT_NE(run.out.find(text), std::string::npos) << text;
    // Under an emulator the figure is the emulator's too: what it takes to
    // run the program on an empty input is allowed besides.
    const long emulator_kb = under_emulator() ? run_program(program.path, {.input = ""}).max_rss_kb : 0;
    // The bound is in KB, with 8 MB on top for the program itself. With megabytes at 64 it is (64
    // + 8) << 10 = 73728 KB, which a second whole copy of a 64 MB line would exceed.
    EXPECT_LT(run.max_rss_kb, ((megabytes + 8) << 10) + emulator_kb);
}

void check_line_too_large_for_memory(const BuiltProgram& program, const std::string& input_path)
{
    if (address_sanitizer) GTEST_SKIP() << "the address sanitizer cannot start under a limit on the address space";
    if (under_emulator())
        GTEST_SKIP() << "qemu-user cannot start under a limit of 24 MB on the address space (it aborts "
                        "creating its own thread), so the limit never reaches the program";
    // The limit covers the whole address space, code and libraries included, so the line has to be
    // larger than what they leave of it. The failed allocation must come out as a read error, not
    // as an abort.
    const ProgramRun run = run_program(program.path, {.input_path = input_path, .address_space = 24 << 20});
    EXPECT_EQ(run.exit_code(), 3) << run.status;
    EXPECT_EQ(run.err, program.name + ": error reading input: Cannot allocate memory\n");
}

void check_session_on_a_small_stack(const BuiltProgram& program, const RecordedSession& session,
                                    const ScreenForm& form)
{
    const ProgramRun run = run_program(program.path, {.input = session.input, .stack_limit = small_stack});
    // Running out of stack normally ends a program by SIGSEGV; looking for a signal first tells
    // that apart from a wrong exit status.
    EXPECT_EQ(run.end_signal(), 0) << run.err;
    EXPECT_EQ(run.exit_code(), session.status) << run.err;
    EXPECT_EQ(in_form(form, run.out), in_form(form, session.screen));
}

void check_late_nonblocking_input(const BuiltProgram& program, const std::string& session, const ScreenForm& form)
{
    const ProgramRun at_once = run_program(program.path, {.input = session});
    // The pipe stays empty for the first 200 ms, so a nonblocking read in that time gives EAGAIN,
    // which is neither an error to report nor the end of the input. The program has to wait and
    // then behave as in the run above.
    const ProgramRun late =
        run_program(program.path, {.input = session, .nonblocking_input = true, .input_delay = 200ms});
    EXPECT_EQ(late.err, "");
    EXPECT_EQ(late.status, at_once.status);
    EXPECT_EQ(in_form(form, late.out), in_form(form, at_once.out));
}

void check_rest_of_a_file_left_for_the_next_command(const BuiltProgram& program,
                                                    const std::vector<SharedInput>& cases)
{
    // The program and cat inherit the same open file and so share its offset: cat prints whatever
    // the program has not consumed. A program that reads ahead in blocks must set the offset back
    // before it ends, or part of the rest is missing. The script is no ELF file and runs directly;
    // shell_command puts any emulator in front of the program inside it.
    const ScratchFile script(
        program.name + "_then_cat",
        "#!/bin/sh\n" + shell_command(program.path) + " > /dev/null 2>&1\necho \"status $?\"\nexec cat\n", true);
    for (const SharedInput& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFile input(program.name + "_shared_input", c.session + c.rest);
        const ProgramRun run = run_program(script.path(), {.input_path = input.path()});
        // This status is cat's, since exec replaced the shell; the program's own is in the
        // "status" line. With status 0 and the rest "x\n", the output is "status 0\nx\n".
        EXPECT_EQ(run.exit_code(), 0) << run.err;
        EXPECT_EQ(run.out, "status " + std::to_string(c.status) + "\n" + c.rest);
    }
}

}  // namespace testsupport

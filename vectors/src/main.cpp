// maa-vectors: generates test vectors of the Message Authenticator
// Algorithm, each computed by the core and by quorrel's byte-cell
// procedures, and checks a file of vectors written by another
// implementation.
#include <algorithm>
#include <csignal>
#include <iostream>
#include <istream>
#include <optional>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include <sched.h>

#include "platform/command_line.h"
#include "platform/program_end.h"
#include "vectors/check.h"
#include "vectors/child_program.h"
#include "vectors/command_line.h"
#include "vectors/core_authenticator.h"
#include "vectors/generate.h"
#include "vectors/json_report.h"
#include "vectors/probe.h"
#include "vectors/quorrel_authenticator.h"
#include "vectors/record_writer.h"
#include "vectors/src/program_io.h"

namespace {

// What --help says; the exit statuses are those of platform::ExitStatus,
// with their meaning for maa-vectors.
constexpr platform::ProgramText program{
    .name = "maa-vectors",
    .version = MAA_VERSION,
    .about = "Test vectors of the Message Authenticator Algorithm (MAA, ISO 8731-2).\n"
             "generate writes N vectors (1000) from seed S (1) of MIN to MAX blocks (1-256);\n"
             "--prompt writes the inputs only. check judges FILE (- for standard input),\n"
             "records or JSON; --against judges it by tcId against the tests asked: each\n"
             "passed, failed, missing, unexpected, duplicate, changed-input or malformed.\n"
             "probe asks COMMAND for each test's authenticator and shrinks a failure.\n",
    .exit_statuses = "  0  the vectors written, or every test (every test asked) passed; --help\n"
                     "  1  check, probe: a test failed, is missing or is otherwise wrong; probe:\n"
                     "     the program died, hung or answered malformed\n"
                     "  2  an unexpected command-line argument\n"
                     "  3  FILE or VECTORS could not be read or holds no tests (not JSON, no\n"
                     "     vector, a line too long, over 2^28 steps of work and 4 a byte read);\n"
                     "     output not written, memory out, or probe's COMMAND could not be run\n"
                     "  4  generate: the two implementations differ; nothing is written\n",
    .commands = "maa-vectors generate [--count N] [--seed S] [--blocks MIN-MAX] [--trace]\n"
                "                     [--format vec|json] [--prompt] [--generator V]\n"
                "maa-vectors check [--against VECTORS] [--report text|json] [--first] FILE\n"
                "maa-vectors probe [--count N] [--seed S] [--blocks MIN-MAX] [--chain N]\n"
                "                  [--time-limit SECONDS] [--report text|json]\n"
                "                  -- COMMAND [ARG...]\n",
};

// A lone --help or --version, answered; nothing for a command.
std::optional<int> answer_help_or_version(int argc, const char* const* argv)
{
    // Only a lone argument counts, so a --help among the arguments of probe's COMMAND is not
    // answered here.
    if (argc != 2) return std::nullopt;
    const std::string_view only = argv[1];
    if (only != "--help" && only != "--version") return std::nullopt;
    return platform::answer_command_line(argc, argv, program);
}

using platform::ExitStatus;

int status(ExitStatus s) { return static_cast<int>(s); }

// SIGPIPE as maa-vectors was started with it.
void (*sigpipe_at_start)(int) = SIG_DFL;

// Turns a failed write to standard output into the program's end. A broken pipe arrives here as an
// error code only because main ignores SIGPIPE.
int write_error(const std::error_code& error)
{
    // A broken pipe ends it by SIGPIPE, as it ends the two programs and
    // any tool (`generate | head -1`), unless that was ignored.
    if (error == std::errc::broken_pipe && sigpipe_at_start == SIG_DFL) {
        // The default action has to come back first: while the signal is ignored, raising it does
        // nothing.
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
    }
    std::cerr << "maa-vectors: write error: " << error.message() << "\n";
    return status(ExitStatus::io_error);
}

// The processors this process may run on (as taskset or a container allows).
unsigned available_processors()
{
    // Counts the processors in the affinity mask, so a process bound to 2 of 8 gets 2. If the call
    // fails, the hardware's count is used, and since that may be 0 when unknown, at least 1 is
    // returned.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs generate in two passes, so that a disagreement in the last test still leaves standard
// output empty. The price is that the core computes each test twice.
int run(const vectors::GenerateCommand& given)
{
    // The tests computed on a worker thread for each processor: the file
    // is the same for any number of them.
    vectors::GenerateCommand command = given;
    command.options.threads = available_processors();
    // Nothing is written unless the two agree on every test: a first pass
    // compares, a second computes again and writes as it goes.
    std::optional<vectors::Disagreement> disagreement;
    // One object is handed to both passes, so it is declared outside their blocks.
    vectors::DrawingPoints points;
    {
        // The inner block ends the progress line's life before a disagreement is reported on
        // standard error.
        vectors::ProgressLine progress;
        disagreement = vectors::compare_vectors(
            command.options, vectors::authenticate_with_core, vectors::authenticate_with_quorrel,
            [&progress](std::size_t done, std::size_t total) {
                progress.show("maa-vectors: " + std::to_string(done) + " of " + std::to_string(total) +
                              " tests compared");
            },
            &points);
    }
    if (const auto& d = disagreement) {
        std::cerr << "maa-vectors: ";
        // A vector number of 0 means there is none to name, and the message then identifies the
        // test by its tcId alone.
        if (d->vector != 0) std::cerr << "vector " << d->vector << " (tcId " << d->tc_id << ", ";
        else std::cerr << "tcId " << d->tc_id << " (";
        std::cerr << "J = " << vectors::hex8(d->message.j) << ", K = " << vectors::hex8(d->message.k) << ", "
                  << d->message.blocks.size() << " blocks): " << d->field << " is " << vectors::hex8(d->first)
                  << " by the core but " << vectors::hex8(d->second) << " by quorrel's procedures; nothing written\n";
        return status(ExitStatus::disagreement);
    }
    vectors::StandardOutput out;
    {
        vectors::ProgressLine progress;
        // Only the core computes here, as the first pass has already compared it with quorrel's
        // procedures under the same options.
        vectors::write_vectors(
            command.options, vectors::authenticate_with_core,
            [&out](std::string_view piece) { return out.write(piece); },
            [&progress](std::size_t done, std::size_t total) {
                progress.show("maa-vectors: " + std::to_string(done) + " of " + std::to_string(total) +
                              " tests written");
            },
            &points);
    }
    // Reports a failed write, so the status is `done` only when finish gives no error.
    if (const std::error_code error = out.finish()) return write_error(error);
    return status(ExitStatus::done);
}

// Opens a file of the command line, or names why it cannot be read.
struct Opened {
    // To be closed with close_input once reading is over. When `error` is not empty, the callers
    // print it and return without closing.
    vectors::OpenedInput input;
    std::string error;
};
// The error is a whole line, with program name and newline, ready for standard error.
Opened opened(const std::string& path)
{
    Opened o{vectors::open_input(path), ""};
    if (o.input.error) o.error = "maa-vectors: cannot read " + path + ": " + o.input.error.message() + "\n";
    return o;
}

// Runs check: reads the tests asked, if --against names them, then judges FILE and writes text or
// JSON. The asked tests come first, so a problem with them ends the run before anything reaches
// standard output.
int run(const vectors::CheckCommand& command)
{
    // Declared at this level because settings.against points into it, so it must live until
    // check_stream is done.
    std::optional<vectors::AskedTests> asked;
    if (command.against) {
        const Opened v = opened(*command.against);
        if (!v.error.empty()) {
            std::cerr << v.error;
            return status(ExitStatus::io_error);
        }
        // Holds the tests, or the reason in words why they could not be used.
        std::variant<vectors::AskedTests, std::string> read;
        try {
            platform::FdStreambuf buffer(v.input.fd);
            std::istream in(&buffer);
            // A stream catches what its buffer throws and only sets badbit; with this mask it
            // throws the same exception on, so the system_error with its code reaches the catch.
            in.exceptions(std::ios::badbit);
            read = vectors::read_asked(in, *command.against);
        } catch (const std::system_error& e) {
            // Puts a failed read in the same form as a problem found by read_asked, so both close
            // the input and leave by the one exit below.
            read = e.code().message();
        }
        close_input(v.input);
        if (const auto* problem = std::get_if<std::string>(&read)) {
            std::cerr << "maa-vectors: cannot judge against " << *command.against << ": " << *problem << "\n";
            return status(ExitStatus::io_error);
        }
        asked = std::move(std::get<vectors::AskedTests>(read));
    }
    const Opened input = opened(command.path);
    if (!input.error.empty()) {
        std::cerr << input.error;
        return status(ExitStatus::io_error);
    }
    vectors::StandardOutput out;
    const bool json = command.report == vectors::ReportForm::json;
    vectors::JsonReport report(command.path, command.against);
    vectors::CheckSettings settings;
    // A null pointer means that no --against was given.
    settings.against = asked ? &*asked : nullptr;
    settings.first_only = command.first_only;
    // Set for JSON only. The callback holds `report` and `out` by reference, so both must outlive
    // the check.
    if (json) settings.verdict = [&](const vectors::TestVerdict& v) { out.write(report.test(v)); };
    vectors::CheckEnd end = vectors::CheckEnd::unreadable;
    // Written before the reading starts, so that the tail has an open report to close even if the
    // first read fails.
    if (json) out.write(report.head());
    try {
        platform::FdStreambuf buffer(input.input.fd);
        std::istream in(&buffer);
        in.exceptions(std::ios::badbit);  // a failed read throws its reason
        vectors::ProgressLine progress;
        end = vectors::check_stream(
            in, vectors::authenticate_with_core,
            [&](std::string_view line) {
                if (json) {
                    report.message(line);
                    return;
                }
                // On a terminal the count gives way to the line, shown at once.
                progress.clear();
                out.write(line);
                // Without the flush the line could wait in the buffer while the next count is
                // drawn over its place.
                if (progress.on_terminal()) out.flush();
            },
            [&progress](std::size_t read) { progress.show("maa-vectors: " + std::to_string(read) + " read"); },
            settings);
    } catch (const std::system_error& e) {
        // A read that fails midway still leaves a complete JSON document: the tests judged so far,
        // then a summary with the outcome "unreadable".
        if (json) out.write(report.tail(vectors::CheckEnd::unreadable));
        // The result is not looked at, because the read error is reported below and the exit
        // status would be io_error either way.
        out.finish();
        close_input(input.input);
        std::cerr << "maa-vectors: cannot read " << command.path << ": " << e.code().message() << "\n";
        return status(ExitStatus::io_error);
    }
    close_input(input.input);
    if (json) out.write(report.tail(end));
    // A write error takes the place of the verdict's status: a run whose tests all passed still
    // ends with 3 if its report could not be written.
    if (const std::error_code error = out.finish()) return write_error(error);
    // The end of the check becomes the exit status that --help lists: 0 when all passed, 1 when
    // not, 3 when the file was unreadable.
    switch (end) {
    case vectors::CheckEnd::all_passed: return status(ExitStatus::done);
    case vectors::CheckEnd::not_all: return status(ExitStatus::not_held);
    case vectors::CheckEnd::unreadable: break;
    }
    return status(ExitStatus::io_error);
}

// Runs probe and takes its exit status from the outcome, unless the report cannot be written.
int run(const vectors::ProbeCommand& command)
{
    vectors::ChildProgram::end_with_signals();
    const vectors::ProbeOutcome outcome = vectors::run_probe(command, vectors::authenticate_with_core);
    // With status 3 the reason goes to standard error as plain text, even under --report json, and
    // standard output stays empty.
    if (outcome.status == 3) {
        std::cerr << outcome.report;
        return outcome.status;
    }
    vectors::StandardOutput out;
    // The report is complete by now, so it is written in one piece in either form.
    out.write(command.report == vectors::ReportForm::json ? vectors::probe_report_json(outcome) : outcome.report);
    if (const std::error_code error = out.finish()) return write_error(error);
    return outcome.status;
}

// Hands over a made-up command line of two arguments, so this help is the same text as a lone
// --help gets.
int run(const vectors::HelpCommand&)
{
    const char* const help[] = {"maa-vectors", "--help"};
    return platform::answer_command_line(2, help, program).value_or(0);
}

int run(const vectors::UsageError& error)
{
    std::cerr << "maa-vectors: " << error.what << "; try 'maa-vectors --help'\n";
    return status(ExitStatus::unexpected_argument);
}

}  // namespace

int main(int argc, char** argv)
{
    // Answered before the signal is touched and before the arguments are parsed.
    if (const auto answered = answer_help_or_version(argc, argv)) return *answered;
    // A program under probe that stops reading must not end maa-vectors.
    sigpipe_at_start = std::signal(SIGPIPE, SIG_IGN);
    // The views point into argv, which lasts as long as the program, so a command may keep them.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        // The type that parse_command returns picks the overload of `run`. A usage error is one of
        // those types, so wrong arguments take the same path as a command.
        return std::visit([](const auto& command) { return run(command); }, vectors::parse_command(args));
    } catch (const std::bad_alloc&) {
        // Memory running out in parsing or in a command ends here with status 3, the one used for
        // input and output errors.
        std::cerr << "maa-vectors: out of memory\n";
        return status(ExitStatus::io_error);
    }
}

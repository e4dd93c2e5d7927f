// maa-vectors: generates test vectors of the Message Authenticator
// Algorithm, each computed by the core and by quorrel's byte-cell
// procedures, and checks a file of vectors written by another
// implementation.
#include <csignal>
#include <iostream>
#include <istream>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/command_line.h"
#include "platform/program_end.h"
#include "vectors/check.h"
#include "vectors/child_program.h"
#include "vectors/command_line.h"
#include "vectors/core_authenticator.h"
#include "vectors/generate.h"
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
             "generate writes N vectors (1000) from seed S (1) of MIN to MAX blocks (1-256),\n"
             "each computed by the core and by quorrel's procedures; --trace adds every\n"
             "block's V, X, Y; --format json writes groups with ids, flags, tags to verify\n"
             "and chains; --prompt leaves the answers out. check judges FILE (- for\n"
             "standard input), records or JSON, from any implementation. probe asks COMMAND\n"
             "for each test's authenticator, a line each, and shrinks the first failure.\n",
    .exit_statuses = "  0  the vectors written, or every value checked held, or every test passed;\n"
                     "     --help, --version\n"
                     "  1  check: a value differs, a record is malformed, or there is no vector;\n"
                     "     probe: a test failed, or the program died, hung or answered malformed\n"
                     "  2  an unexpected command-line argument\n"
                     "  3  FILE could not be read, the output could not be written, memory ran\n"
                     "     out, or probe's COMMAND could not be run\n"
                     "  4  generate: the two implementations differ; nothing is written\n",
    .commands = "maa-vectors generate [--count N] [--seed S] [--blocks MIN-MAX] [--trace]\n"
                "                     [--format vec|json] [--prompt] [--generator V]\n"
                "maa-vectors check FILE\n"
                "maa-vectors probe [--count N] [--seed S] [--blocks MIN-MAX] [--chain N]\n"
                "                  [--time-limit SECONDS] -- COMMAND [ARG...]\n",
};

// A lone --help or --version, answered; nothing for a command.
std::optional<int> answer_help_or_version(int argc, const char* const* argv)
{
    if (argc != 2) return std::nullopt;
    const std::string_view only = argv[1];
    if (only != "--help" && only != "--version") return std::nullopt;
    return platform::answer_command_line(argc, argv, program);
}

using platform::ExitStatus;

int status(ExitStatus s) { return static_cast<int>(s); }

// SIGPIPE as maa-vectors was started with it.
void (*sigpipe_at_start)(int) = SIG_DFL;

int write_error(const std::error_code& error)
{
    // A broken pipe ends it by SIGPIPE, as it ends the two programs and
    // any tool (`generate | head -1`), unless that was ignored.
    if (error == std::errc::broken_pipe && sigpipe_at_start == SIG_DFL) {
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
    }
    std::cerr << "maa-vectors: write error: " << error.message() << "\n";
    return status(ExitStatus::io_error);
}

int run(const vectors::GenerateCommand& command)
{
    // Nothing is written unless the two agree on every test: a first pass
    // compares, a second computes again and writes as it goes.
    std::optional<vectors::Disagreement> disagreement;
    {
        vectors::ProgressLine progress;
        disagreement = vectors::compare_vectors(command.options, vectors::authenticate_with_core,
                                                vectors::authenticate_with_quorrel,
                                                [&progress](std::size_t done, std::size_t total) {
                                                    progress.show("maa-vectors: " + std::to_string(done) + " of " +
                                                                  std::to_string(total) + " tests compared");
                                                });
    }
    if (const auto& d = disagreement) {
        std::cerr << "maa-vectors: ";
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
        vectors::write_vectors(
            command.options, vectors::authenticate_with_core,
            [&out](std::string_view piece) { return out.write(piece); },
            [&progress](std::size_t done, std::size_t total) {
                progress.show("maa-vectors: " + std::to_string(done) + " of " + std::to_string(total) +
                              " tests written");
            });
    }
    if (const std::error_code error = out.finish()) return write_error(error);
    return status(ExitStatus::done);
}

int run(const vectors::CheckCommand& command)
{
    const vectors::OpenedInput input = vectors::open_input(command.path);
    if (input.error) {
        std::cerr << "maa-vectors: cannot read " << command.path << ": " << input.error.message() << "\n";
        return status(ExitStatus::io_error);
    }
    vectors::StandardOutput out;
    bool all_held = false;
    try {
        platform::FdStreambuf buffer(input.fd);
        std::istream in(&buffer);
        in.exceptions(std::ios::badbit);  // a failed read throws its reason
        vectors::ProgressLine progress;
        all_held = vectors::check_stream(
            in, vectors::authenticate_with_core,
            [&out, &progress](std::string_view line) {
                // On a terminal the count gives way to the line, shown at once.
                progress.clear();
                out.write(line);
                if (progress.on_terminal()) out.flush();
            },
            [&progress](std::size_t read) { progress.show("maa-vectors: " + std::to_string(read) + " read"); });
    } catch (const std::system_error& e) {
        out.finish();
        close_input(input);
        std::cerr << "maa-vectors: cannot read " << command.path << ": " << e.code().message() << "\n";
        return status(ExitStatus::io_error);
    }
    close_input(input);
    if (const std::error_code error = out.finish()) return write_error(error);
    return status(all_held ? ExitStatus::done : ExitStatus::not_held);
}

int run(const vectors::ProbeCommand& command)
{
    vectors::ChildProgram::end_with_signals();
    const vectors::ProbeOutcome outcome = vectors::run_probe(command, vectors::authenticate_with_core);
    if (outcome.status == 3) {
        std::cerr << outcome.report;
        return outcome.status;
    }
    vectors::StandardOutput out;
    out.write(outcome.report);
    if (const std::error_code error = out.finish()) return write_error(error);
    return outcome.status;
}

int run(const vectors::UsageError& error)
{
    std::cerr << "maa-vectors: " << error.what << "; try 'maa-vectors --help'\n";
    return status(ExitStatus::unexpected_argument);
}

}  // namespace

int main(int argc, char** argv)
{
    if (const auto answered = answer_help_or_version(argc, argv)) return *answered;
    // A program under probe that stops reading must not end maa-vectors.
    sigpipe_at_start = std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        return std::visit([](const auto& command) { return run(command); }, vectors::parse_command(args));
    } catch (const std::bad_alloc&) {
        std::cerr << "maa-vectors: out of memory\n";
        return status(ExitStatus::io_error);
    }
}

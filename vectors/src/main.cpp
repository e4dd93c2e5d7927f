// maa-vectors: generates test vectors of the Message Authenticator
// Algorithm, each computed by the core and by quorrel's byte-cell
// procedures, and checks a file of vectors written by another
// implementation.
#include <iostream>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/command_line.h"
#include "platform/program_end.h"
#include "vectors/check.h"
#include "vectors/command_line.h"
#include "vectors/core_authenticator.h"
#include "vectors/generate.h"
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
             "generate writes N vectors (1000) from seed S (1), messages of MIN to MAX\n"
             "blocks (1-256), each computed by the core and by quorrel's byte-cell\n"
             "procedures; --trace adds V, X and Y after every block. check recomputes\n"
             "every vector of FILE (- for standard input), written by any implementation,\n"
             "and reports each value that differs and each malformed record.\n"
             "It is not interactive: it reads no standard input unless FILE is -.\n",
    .exit_statuses = "  0  the vectors written, or every value checked held; --help, --version\n"
                     "  1  check: a value differs, a record is malformed, or there is no vector\n"
                     "  2  an unexpected command-line argument\n"
                     "  3  FILE could not be read or the output could not be written\n"
                     "  4  generate: the two implementations differ; nothing is written\n",
    .commands = "maa-vectors generate [--count N] [--seed S] [--blocks MIN-MAX] [--trace]\n"
                "maa-vectors check FILE\n",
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

int written(std::string_view text, ExitStatus done)
{
    if (const std::error_code error = vectors::write_standard_output(text)) {
        std::cerr << "maa-vectors: write error: " << error.message() << "\n";
        return status(ExitStatus::io_error);
    }
    return status(done);
}

int run(const vectors::GenerateCommand& command)
{
    const vectors::Generated generated = vectors::generate_vectors(command.options, vectors::authenticate_with_core,
                                                                   vectors::authenticate_with_quorrel);
    if (const auto& d = generated.disagreement) {
        std::cerr << "maa-vectors: vector " << d->vector << " (J = " << vectors::hex8(d->message.j)
                  << ", K = " << vectors::hex8(d->message.k) << ", " << d->message.blocks.size()
                  << " blocks): " << d->field << " is " << vectors::hex8(d->first) << " by the core but "
                  << vectors::hex8(d->second) << " by quorrel's procedures; nothing written\n";
        return status(ExitStatus::disagreement);
    }
    return written(generated.text, ExitStatus::done);
}

int run(const vectors::CheckCommand& command)
{
    const vectors::ReadResult input = vectors::read_whole(command.path);
    if (input.error) {
        std::cerr << "maa-vectors: cannot read " << command.path << ": " << input.error.message() << "\n";
        return status(ExitStatus::io_error);
    }
    const vectors::CheckOutcome outcome = vectors::check_vectors(input.text, vectors::authenticate_with_core);
    return written(outcome.report, outcome.all_held ? ExitStatus::done : ExitStatus::not_held);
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
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return std::visit([](const auto& command) { return run(command); }, vectors::parse_command(args));
}

// maa-vectors: generates test vectors of the Message Authenticator
// Algorithm, each computed by the core and by quorrel's byte-cell
// procedures, and checks a file of vectors written by another
// implementation.
#include <iostream>
#include <string_view>
#include <variant>
#include <vector>

#include "options.h"
#include "program_io.h"
#include "vectors/check.h"
#include "vectors/command_line.h"
#include "vectors/core_authenticator.h"
#include "vectors/exit_status.h"
#include "vectors/generate.h"
#include "vectors/quorrel_authenticator.h"
#include "vectors/record_writer.h"

namespace {

using vectors::ExitStatus;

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
    const vectors::Generated generated = vectors::generate_vectors(
        command.options, vectors::authenticate_with_core, vectors::authenticate_with_quorrel);
    if (const auto& d = generated.disagreement) {
        std::cerr << "maa-vectors: vector " << d->vector << " (J = " << vectors::hex8(d->message.j)
                  << ", K = " << vectors::hex8(d->message.k) << ", " << d->message.blocks.size()
                  << " blocks): " << d->field << " is " << vectors::hex8(d->first) << " by the core but "
                  << vectors::hex8(d->second) << " by quorrel's procedures; nothing written\n";
        return status(ExitStatus::disagreement);
    }
    return written(generated.text, ExitStatus::success);
}

int run(const vectors::CheckCommand& command)
{
    const vectors::ReadResult input = vectors::read_whole(command.path);
    if (input.error) {
        std::cerr << "maa-vectors: cannot read " << command.path << ": " << input.error.message() << "\n";
        return status(ExitStatus::io_error);
    }
    const vectors::CheckOutcome outcome = vectors::check_vectors(input.text, vectors::authenticate_with_core);
    return written(outcome.report, outcome.all_held ? ExitStatus::success : ExitStatus::not_held);
}

int run(const vectors::UsageError& error)
{
    std::cerr << "maa-vectors: " << error.what << "; try 'maa-vectors --help'\n";
    return status(ExitStatus::usage);
}

}  // namespace

int main(int argc, char** argv)
{
    if (const auto answered = vectors::answer_help_or_version(argc, argv, std::cout, std::cerr))
        return *answered;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return std::visit([](const auto& command) { return run(command); }, vectors::parse_command(args));
}

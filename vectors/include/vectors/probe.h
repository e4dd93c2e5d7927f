// Driving an implementation: maa-vectors probe runs the implementer's
// program and asks it, a line at a time on its standard input, for the
// authenticator of each test ("J K M1 ... Mn", words in hexadecimal
// separated by one blank); the program answers each with one line, the
// authenticator alone or NAME=WORD pairs (X0, Y0, V0, W, S, T; Vi, Xi, Yi
// after block i; X_S, Y_S, X_T, Y_T; Z) separated by blanks. The first
// failure is shrunk to the fewest blocks and the simplest words that still
// fail.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "vectors/authentication.h"
#include "vectors/command_line.h"
#include "vectors/fields.h"

namespace vectors {

// The question of one message.
std::string question_line(const Message& message);

// An answer: the values it names, in its order (a lone word is Z).
struct Answer {
    std::vector<Field> values;
};

// The answer to a message of `blocks` blocks, or what is wrong with the line.
std::variant<Answer, std::string> read_answer(std::string_view line, std::size_t blocks);

// The first value of the answer, in the order the algorithm computes them,
// that differs from the authentication; nothing when all agree.
std::optional<Difference> first_wrong_value(const Answer& answer, const Authentication& right);

// The test that failed, for --report json: its verdict ("failed", a wrong
// value, with the first that differs; "malformed", an answer that is not
// one; "missing", no answer).
struct ProbeFailure {
    std::optional<std::uint64_t> tc_id;
    std::size_t link = 0;  // of a chain, from 1
    std::string verdict, field, expected, given, what;
};

// probe stops at the first test that does not pass: the tests before it
// passed, the tests after it are not judged.
struct ProbeOutcome {
    ProbeOutcome() = default;
    ProbeOutcome(std::string report_text, int exit_status) : report(std::move(report_text)), status(exit_status) {}
    std::string report;                     // for standard output
    int status = 0;                         // 0 every test passed, 1 a failure, 3 the program could not be run
    std::size_t passed = 0;                 // the tests (or links) answered right
    bool chain = false;                     // --chain: links, numbered from 1, have no tcId
    std::vector<std::uint64_t> passed_ids;  // --report json: the tcIds of the tests that passed, in order
    std::optional<ProbeFailure> failure;
};

ProbeOutcome run_probe(const ProbeCommand& command, Authenticator authenticate);

}  // namespace vectors

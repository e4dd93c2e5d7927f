// Checking a file of tests in the JSON form (json_form.h), or a response
// to its prompt: each test judged by its tcId against values computed from
// its key and message.
#pragma once

#include <cstddef>
#include <istream>

#include "vectors/authentication.h"
#include "vectors/check.h"

namespace vectors {

// The most text one test may take; a longer one ends the check.
inline constexpr std::size_t max_json_test_bytes = 64u << 20;
// The longest string or number; a longer one ends the check (the parser
// holds each whole, twice, before it is seen).
inline constexpr std::size_t max_json_token_bytes = 16u << 20;
// The deepest nesting of arrays and objects; a deeper one ends the check.
// A file of tests nests seven deep.
inline constexpr int max_json_depth = 64;
// What of a member the check does not read is kept to be shown: its first
// values, enough for the 80 characters a report quotes; the rest is passed
// over as it streams.
inline constexpr std::size_t kept_member_values = 256;

CheckEnd check_json_stream(std::istream& in, Authenticator authenticate, const ReportSink& report,
                           const CheckProgress& progress = {}, const CheckSettings& settings = {},
                           std::size_t bytes_before = 0);

// `bytes_before`: the bytes already taken from the stream (a byte-order
// mark, blanks), for the byte a parse error names.

}  // namespace vectors

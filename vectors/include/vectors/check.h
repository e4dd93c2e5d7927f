// Checking a file of vectors written by another implementation, or its
// response to a prompt: every test recomputed, every value it gives
// compared. The file is read as a stream, one record or test at a time, in
// either form, told by its first byte that is not a blank: "{" for JSON,
// anything else for records.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <string_view>

#include "vectors/authentication.h"

namespace vectors {

struct CheckOutcome {
    // Records: one line for each value that differs ("vector 17: V0 is
    // 3A2EF51C, expected 3A2EF51D (line 345)") and for each problem of a
    // malformed record ("line 52: vector 3: ..."), in the order of the file.
    // JSON: one line for each test that fails, with its first value that
    // differs in the order the algorithm computes them ("tcId 1000004: V0 is
    // 3A2EF51C, expected 3A2EF51D"), and for each malformed test. Then the
    // summary line.
    std::string report;
    bool all_held = false;  // every record or test read, and every value held
};

// Receives the report a line at a time, each with its line end.
using ReportSink = std::function<void(std::string_view)>;

// Called with the number of records or tests read, every thousand of them.
using CheckProgress = std::function<void(std::size_t read)>;

// Records are numbered from 1 in the order of the file, malformed ones
// included; a malformed record or test is reported and passed over, the
// others are still checked. Returns whether all held.
bool check_stream(std::istream& in, Authenticator authenticate, const ReportSink& report,
                  const CheckProgress& progress = {});

// The same on a text held whole.
CheckOutcome check_vectors(std::string_view text, Authenticator authenticate);

}  // namespace vectors

// The verdicts as JSON (check --report json, probe --report json): an
// object of the schema maa_report_schema.json, written as the tests are
// judged: "tests", one entry a test (tcId, verdict and, for a failure, the
// first value that differs with the values expected and given); "summary",
// the counts by verdict and the outcome; "messages", the lines of the text
// report.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vectors/check.h"
#include "vectors/probe.h"

namespace vectors {

class JsonReport {
public:
    JsonReport(std::string file, std::optional<std::string> against);
    std::string head();                      // up to the first test
    std::string test(const TestVerdict& v);  // one entry of "tests"
    void message(std::string_view line);     // a line of the text report, kept for the end
    std::string tail(CheckEnd end);          // the summary and the messages

private:
    std::string file_;
    std::optional<std::string> against_;
    VerdictCounts counts_;
    std::vector<std::string> messages_;
    bool first_ = true;
};

// One test's entry, on a line of its own.
std::string verdict_json(const TestVerdict& v);

// probe's outcome in the same shape: the test that failed, if one did.
std::string probe_report_json(const ProbeOutcome& outcome);

}  // namespace vectors

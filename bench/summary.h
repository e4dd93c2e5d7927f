// A console reporter that also keeps the time per block of every case, for
// the closing summary of ratios.
#pragma once

#include <map>
#include <string>

#include <benchmark/benchmark.h>

namespace bench {

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints nanoseconds per block of every case and the ratios that count.
    void print_summary() const;

private:
    std::map<std::string, double> ns_per_block_;
    double timing_error_ms_ = -1.0;  // not measured unless the timing case ran
    double clock_reads_per_s_ = 0.0;
};

}  // namespace bench

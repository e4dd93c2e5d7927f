// The closing summary of the benchmarks: the time per block of every case
// and the ratios that count, taken from the runs that the library reports.
// With repetitions, the figures come from the median of each case.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

class Summary {
public:
    using Run = benchmark::BenchmarkReporter::Run;

    // Keeps the figures of each case from its median aggregate when there
    // is one, else from its plain run. Runs that failed are left out.
    void add(const std::vector<Run>& runs);

    // Nanoseconds per block of every case, the ratios, and the accuracy of
    // the repeated-blocks timing; plain text.
    void print(std::FILE* out) const;

    // Nanoseconds of CPU time per block; negative if the case did not run.
    double ns_per_block(const std::string& name) const;

private:
    struct Figures {
        double ns_per_block = 0.0;
        bool from_median = false;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Figures> cases_;
};

// The display reporter: the one the library would make for its options
// (--benchmark_format, --benchmark_color, ...), fed through to the summary.
class SummaryReporter final : public benchmark::BenchmarkReporter {
public:
    explicit SummaryReporter(Summary& summary);

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // Whether the output is the console table, after which the summary can
    // follow on standard output; other formats keep standard output to
    // themselves.
    bool console_format() const;

private:
    Summary& summary_;
    std::unique_ptr<benchmark::BenchmarkReporter> display_;
};

}  // namespace bench

#include "summary.h"

#include <cstdio>

namespace bench {

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred || run.iterations == 0) continue;
        const auto blocks = run.counters.find("blocks");
        const double per_iteration = blocks == run.counters.end() ? 1.0 : blocks->second.value;
        const double ns = run.GetAdjustedCPUTime() *
                          (run.time_unit == benchmark::kNanosecond    ? 1.0
                           : run.time_unit == benchmark::kMicrosecond ? 1e3
                           : run.time_unit == benchmark::kMillisecond ? 1e6
                                                                      : 1e9);
        const auto error = run.counters.find("max_error_ms");
        if (error != run.counters.end()) {
            timing_error_ms_ = error->second.value;
            clock_reads_per_s_ = run.counters.at("clock_reads_per_s").value;
            continue;
        }
        ns_per_block_[run.run_name.function_name] = ns / per_iteration;
    }
}

void SummaryReporter::print_summary() const
{
    std::printf("\nns per block (cpu time):\n");
    for (const auto& [name, ns] : ns_per_block_) std::printf("  %-28s %10.2f\n", name.c_str(), ns);

    const auto ratio = [this](const char* over, const char* under) {
        const auto a = ns_per_block_.find(over), b = ns_per_block_.find(under);
        if (a == ns_per_block_.end() || b == ns_per_block_.end() || b->second <= 0) return;
        std::printf("ratio %s / %s = %.2f\n", over, under, a->second / b->second);
    };
    ratio("BM_mainloop2", "BM_reference_step");
    ratio("BM_quorrel_mainloop", "BM_mainloop2");
    if (timing_error_ms_ >= 0)
        std::printf("timing of repeated blocks: largest error %.4f ms over 5 runs, %.0f clock reads per second\n",
                    timing_error_ms_, clock_reads_per_s_);
}

}  // namespace bench

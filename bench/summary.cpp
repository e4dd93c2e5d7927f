/*
 * Reduces the runs that the benchmark library reports to one set of figures per case, and prints
 * them with the ratios between cases. SummaryReporter sits between the library and its usual
 * display reporter: a batch of runs is displayed first, then handed to Summary::add, which files
 * it under the function name. The print method works from these stored figures alone, so it has to
 * be called after the benchmarks have run.
 */
#include "bench/summary.h"

namespace bench {

namespace {

// Factor from a run's time unit to nanoseconds. The return after the switch covers a value outside
// the four enumerators.
double ns_per_unit(benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond: return 1.0;
    case benchmark::kMicrosecond: return 1e3;
    case benchmark::kMillisecond: return 1e6;
    case benchmark::kSecond: return 1e9;
    }
    return 1.0;
}

}  // namespace

void Summary::add(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.error_occurred || run.iterations == 0) continue;
        const bool median = run.run_type == Run::RT_Aggregate;
        if (median && run.aggregate_name != "median") continue;  // mean, stddev, cv
        // The lookup creates the entry, so it comes after the filters: a case with only failed
        // runs gets no entry, and ns_per_block answers -1 for it. Plain repetitions overwrite one
        // another until a median arrives; times of 9, 30 and 12 followed by a median of 12 leave
        // 12.
        Figures& f = cases_[run.run_name.function_name];
        if (f.from_median && !median) continue;  // a repetition after its median
        const auto blocks = run.counters.find("blocks");
        const double per_iteration = blocks == run.counters.end() ? 1.0 : blocks->second.value;
        // The adjusted time is per iteration in the run's own unit. For 2.56 microseconds and 256
        // blocks this gives 2.56 * 1000 / 256 = 10 ns per block.
        f.ns_per_block = run.GetAdjustedCPUTime() * ns_per_unit(run.time_unit) / per_iteration;
        f.from_median = median;
        // Emptied first, so that no counter of a replaced run stays beside the new figures.
        f.counters.clear();
        for (const auto& [name, counter] : run.counters) f.counters[name] = counter.value;
    }
}

double Summary::ns_per_block(const std::string& name) const
{
    const auto it = cases_.find(name);
    return it == cases_.end() ? -1.0 : it->second.ns_per_block;
}

void Summary::print(std::FILE* out) const
{
    bool medians = false;
    for (const auto& [name, f] : cases_) medians = medians || f.from_median;
    std::fprintf(out, "\nns per block (cpu time%s):\n", medians ? ", median of the repetitions" : "");
    for (const auto& [name, f] : cases_)
        if (!f.counters.contains("max_error_ms")) std::fprintf(out, "  %-28s %10.2f\n", name.c_str(), f.ns_per_block);

    // Prints nothing when either case is absent (-1) or the divisor is zero, so no inf or negative
    // ratio appears. Figures of 10 and 4 print as 2.50.
    const auto ratio = [&](const char* over, const char* under) {
        const double a = ns_per_block(over), b = ns_per_block(under);
        if (a < 0 || b <= 0) return;
        std::fprintf(out, "ratio %s / %s = %.2f\n", over, under, a / b);
    };
    ratio("BM_mainloop2", "BM_reference_step");
    ratio("BM_quorrel_mainloop", "BM_mainloop2");

    // This case is reported by its counters instead of a time per block; the loop above skips it
    // by its max_error_ms counter. A counter that is not found prints as 0.
    const auto timing = cases_.find("BM_timing_accuracy");
    if (timing != cases_.end()) {
        const auto& c = timing->second.counters;
        const auto value = [&](const char* name) {
            const auto it = c.find(name);
            return it == c.end() ? 0.0 : it->second;
        };
        std::fprintf(out,
                     "timing of repeated blocks: largest error %.4f ms over %.0f run(s), "
                     "%.0f clock reads per second\n",
                     value("max_error_ms"), value("runs"), value("clock_reads_per_s"));
    }
}

// The display reporter is chosen from the library's options, so benchmark::Initialize must have
// parsed them before this runs. The summary is held by reference and must outlive the reporter.
SummaryReporter::SummaryReporter(Summary& summary)
    : summary_(summary), display_(benchmark::CreateDefaultDisplayReporter())
{
}

bool SummaryReporter::ReportContext(const Context& context) { return display_->ReportContext(context); }

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    display_->ReportRuns(runs);
    summary_.add(runs);
}

void SummaryReporter::Finalize() { display_->Finalize(); }

bool SummaryReporter::console_format() const
{
    // The type of the reporter that the library made tells the format, so the option text need not
    // be parsed again.
    return dynamic_cast<const benchmark::ConsoleReporter*>(display_.get()) != nullptr;
}

}  // namespace bench

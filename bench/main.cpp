// Runs every benchmark case, then prints the time per block of each and the
// ratios of the main-loop step to the reference step and of quorrel's step
// to the core's.
#include <benchmark/benchmark.h>

#include "summary.h"

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_summary();
    benchmark::Shutdown();
    return 0;
}

// Runs every benchmark case, then prints the time per block of each and the
// ratios of the main-loop step to the reference step and of quorrel's step
// to the core's. The cases are shown as the library's options say; the
// summary follows the console table on standard output, and goes to
// standard error with any other format, so that standard output stays JSON
// or CSV.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/summary.h"

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::Summary summary;
    bench::SummaryReporter reporter(summary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    summary.print(reporter.console_format() ? stdout : stderr);
    benchmark::Shutdown();
    return 0;
}

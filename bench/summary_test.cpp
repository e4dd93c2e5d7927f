// The summary takes each case's figures from its median when the library
// reports repetitions (not from the mean, the deviation or the coefficient
// of variation that follow it), else from the plain run; it leaves failed
// runs out, and its text carries the ratios that follow from the figures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/summary.h"

namespace {

using BenchRun = bench::Summary::Run;

// A run of `name` whose CPU time per iteration is `cpu` in `unit`, over
// iterations that each handle `blocks` blocks.
BenchRun make_run(const std::string& name, double cpu, double blocks,
                  benchmark::TimeUnit unit = benchmark::kNanosecond)
{
    BenchRun r;
    r.run_name.function_name = name;
    r.iterations = 1000;
    r.time_unit = unit;
    const double per_second = unit == benchmark::kNanosecond ? 1e9 : unit == benchmark::kMicrosecond ? 1e6 : 1e3;
    r.cpu_accumulated_time = cpu * static_cast<double>(r.iterations) / per_second;
    r.real_accumulated_time = r.cpu_accumulated_time;
    r.counters["blocks"] = blocks;
    return r;
}

// The aggregate runs that follow the repetitions of `name`: the library
// reports them per iteration, counted over the repetitions.
BenchRun make_aggregate(const std::string& name, const std::string& aggregate, double cpu, double blocks)
{
    BenchRun r = make_run(name, cpu, blocks);
    r.run_type = BenchRun::RT_Aggregate;
    r.aggregate_name = aggregate;
    r.iterations = 3;
    r.cpu_accumulated_time = cpu * 3 / 1e9;
    return r;
}

std::string printed(const bench::Summary& s)
{
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    s.print(out);
    std::fclose(out);
    std::string result(text, size);
    std::free(text);
    return result;
}

TEST(Summary, PlainRunsGiveTheTimePerBlock)
{
    bench::Summary s;
    s.add({make_run("BM_mainloop2", 10.0, 1), make_run("BM_reference_step", 4.0, 1),
           make_run("BM_authentication_256", 2.56, 256, benchmark::kMicrosecond)});
    EXPECT_DOUBLE_EQ(s.ns_per_block("BM_mainloop2"), 10.0);
    EXPECT_DOUBLE_EQ(s.ns_per_block("BM_authentication_256"), 10.0);
    EXPECT_LT(s.ns_per_block("BM_quorrel_mainloop"), 0.0);
    const std::string text = printed(s);
    EXPECT_NE(text.find("ratio BM_mainloop2 / BM_reference_step = 2.50\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("BM_quorrel_mainloop / "), std::string::npos) << text;
}

TEST(Summary, RepetitionsGiveTheMedian)
{
    // The order the library reports them in: the repetitions, then mean,
    // median, stddev and cv, whose blocks counters are 1, 1, 0 and 0.
    const std::vector<std::vector<BenchRun>> orders = {
        {make_run("BM_mainloop2", 9.0, 1), make_run("BM_mainloop2", 30.0, 1), make_run("BM_mainloop2", 12.0, 1),
         make_aggregate("BM_mainloop2", "mean", 17.0, 1), make_aggregate("BM_mainloop2", "median", 12.0, 1),
         make_aggregate("BM_mainloop2", "stddev", 11.0, 0), make_aggregate("BM_mainloop2", "cv", 0.6, 0)},
        // Aggregates only, as --benchmark_report_aggregates_only reports them.
        {make_aggregate("BM_mainloop2", "mean", 17.0, 1), make_aggregate("BM_mainloop2", "median", 12.0, 1),
         make_aggregate("BM_mainloop2", "stddev", 11.0, 0), make_aggregate("BM_mainloop2", "cv", 0.6, 0)},
    };
    for (const auto& runs : orders) {
        bench::Summary s;
        s.add(runs);
        s.add({make_run("BM_reference_step", 4.0, 1)});
        // A repetition reported after the median (interleaved runs) does not replace it.
        s.add({make_run("BM_mainloop2", 40.0, 1)});
        EXPECT_DOUBLE_EQ(s.ns_per_block("BM_mainloop2"), 12.0);
        const std::string text = printed(s);
        EXPECT_NE(text.find("ratio BM_mainloop2 / BM_reference_step = 3.00\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("inf"), std::string::npos) << text;
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    }
}

TEST(Summary, FailedRunsAreLeftOut)
{
    BenchRun failed = make_run("BM_quorrel_mainloop", 600.0, 1);
    failed.error_occurred = true;
    failed.error_message = "quorrel's step differs from mainloop2";
    bench::Summary s;
    s.add({make_run("BM_mainloop2", 10.0, 1), failed});
    EXPECT_LT(s.ns_per_block("BM_quorrel_mainloop"), 0.0);
    EXPECT_EQ(printed(s).find("BM_quorrel_mainloop"), std::string::npos);
}

TEST(Summary, TimingAccuracyIsReportedFromItsCounters)
{
    BenchRun timing = make_run("BM_timing_accuracy", 2.5e9, 1);
    timing.counters.erase("blocks");
    timing.counters["max_error_ms"] = 0.0125;
    timing.counters["runs"] = 2;
    timing.counters["clock_reads_per_s"] = 999998;
    bench::Summary s;
    s.add({timing});
    const std::string text = printed(s);
    EXPECT_NE(text.find("timing of repeated blocks: largest error 0.0125 ms over 2 run(s), "
                        "999998 clock reads per second\n"),
              std::string::npos)
        << text;
    // It is no time per block.
    EXPECT_EQ(text.find("  BM_timing_accuracy"), std::string::npos) << text;
}

}  // namespace

// Every example session, replayed through the built program, gives the
// screen recorded beside it (examples/PROGRAM/tableN.txt and tableN.screen).
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <tuple>

#include "conformance/test/conformance_check.h"
#include "conformance/test/locations.h"
#include "testsupport/run_program.h"

namespace {

using namespace conformance;

// quorrel's screen with the figures of its clock taken out: every step's
// "Time inside main=" and test 4's "TIME OF MAIN=" read the time of day,
// which differs from run to run. Each figure must fill its mask
// ("##.###", "##.##").
std::string without_clock_figures(const std::string& screen, const std::string& which)
{
    struct Figure {
        std::string label;
        std::regex form;
        std::size_t width;  // one place for each "#" of the mask and its point
    };
    const Figure figures[] = {{"Time inside main=", std::regex(R"( ?-?[0-9]*\.[0-9]{3})"), 6},
                              {"TIME OF MAIN=", std::regex(R"( ?-?[0-9]*\.[0-9]{2})"), 5}};
    std::istringstream in(screen);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        for (const Figure& f : figures) {
            if (line.rfind(f.label, 0) != 0) continue;
            const std::string value = line.substr(f.label.size());
            EXPECT_TRUE(value.size() == f.width && std::regex_match(value, f.form))
                << which << ": \"" << line << "\" does not show a time through its mask";
            line = f.label + "(time)";
        }
        kept += line + "\n";
    }
    return kept;
}

class Examples : public testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(Examples, ReplayAsRecorded)
{
    const auto& [program, table] = GetParam();
    const std::string stem = examples_dir() + "/" + program + "/table" + std::to_string(table);
    const testsupport::ProgramRun run = testsupport::run_program(
        program == "vantrel" ? vantrel_path() : quorrel_path(), {.input_path = stem + ".txt"});
    const std::string recorded = read_file(stem + ".screen");
    EXPECT_EQ(run.exit_code(), 0) << run.err;
    EXPECT_EQ(run.err, "");

    bool same = false;
    if (program == "vantrel") {
        same = run.out == recorded;
        EXPECT_EQ(run.out, recorded) << stem << ".txt";
    } else {
        same = without_clock_figures(run.out, "replay") == without_clock_figures(recorded, stem + ".screen");
        EXPECT_EQ(without_clock_figures(run.out, "replay"), without_clock_figures(recorded, stem + ".screen"))
            << stem << ".txt";
    }
    Check check(table, program + " example");
    check.replay(same && run.exit_code() == 0, same ? "ends with status " + std::to_string(run.exit_code())
                                                    : "the screen differs from " + stem + ".screen");
}

INSTANTIATE_TEST_SUITE_P(Sessions, Examples,
                         testing::Combine(testing::Values("vantrel", "quorrel"), testing::ValuesIn(table_numbers())),
                         [](const testing::TestParamInfo<std::tuple<std::string, int>>& param) {
                             return std::get<0>(param.param) + "_table" + std::to_string(std::get<1>(param.param));
                         });

}  // namespace

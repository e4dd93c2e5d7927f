// Both programs, run from the example sessions, show every value of the
// published tables in their own formats.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "conformance/test/conformance_check.h"
#include "conformance/test/locations.h"
#include "conformance/test/screen_reader.h"
#include "conformance/test/steps.h"
#include "testsupport/run_program.h"

namespace {

using namespace conformance;

// Ties a program to what the test needs to run and read it: the path of the built program, how far
// a value extends after its label, the format of its words, and the function that lists what a
// session types and shows.
struct Program {
    const char* name;
    std::string (*path)();
    Extent extent;
    WordFormat format;
    Steps (*session)(int table, Row& row);
};

// Names the program in the test's parameter.
void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

const Program vantrel{"vantrel", vantrel_path, Extent::token, plain_hex, vantrel_session};
const Program quorrel{"quorrel", quorrel_path, Extent::line, byte_groups, quorrel_session};

class Screens : public testing::TestWithParam<std::tuple<Program, int>> {};

TEST_P(Screens, ShowEveryValueOfTheTable)
{
    const auto& [program, table] = GetParam();
    Check check(table, std::string(program.name) + " screen", program.format);
    const std::string session = examples_dir() + "/" + program.name + "/table" + std::to_string(table) + ".txt";
    const testsupport::ProgramRun run = testsupport::run_program(program.path(), {.input_path = session});
    EXPECT_EQ(run.exit_code(), 0) << session << " does not end with choice 6\n" << run.err;
    EXPECT_EQ(run.err, "");

    // One run covers the whole table and one reader serves its rows, so each row is looked for
    // after the one before it. The session file must therefore take the rows in the table's order.
    ScreenReader screen(run.out, program.extent);
    for (Row& row : check.rows()) walk(row, screen, program.session(table, row));
}

INSTANTIATE_TEST_SUITE_P(Tables, Screens,
                         testing::Combine(testing::Values(vantrel, quorrel), testing::ValuesIn(table_numbers())),
                         [](const testing::TestParamInfo<std::tuple<Program, int>>& param) {
                             // Gives names such as vantrel_table1. GoogleTest requires them to be
                             // unique and made of letters, digits and underscores.
                             return std::string(std::get<0>(param.param).name) + "_table" +
                                    std::to_string(std::get<1>(param.param));
                         });

}  // namespace

// The tests' tables read as records of named fields: what a table holds,
// and the faults in one that stop a test before it compares anything.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "testsupport/run_program.h"
#include "testsupport/vec_file.h"

namespace {

// Each test process writes its table to a file of its own: the tests run
// side by side, and a shared name let one read the other's table.
std::vector<testsupport::VecRecord> read_table(const std::string& text)
{
    const testsupport::ScratchFile table("vec_file_test.vec", text);
    return testsupport::read_vec_file(table.path());
}

TEST(VecFile, ReadsEachRecordsFieldsAndFirstLine)
{
    const auto records = read_table("# t\n\nA = 1F\nB = x y\n\n\nA = FFFFFFFF\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].line, 3);
    EXPECT_EQ(records[0].hex("A"), 0x1Fu);
    EXPECT_EQ(records[0].text("B"), "x y");
    EXPECT_EQ(records[1].line, 7);
    EXPECT_EQ(records[1].hex("A"), 0xFFFFFFFFu);
    EXPECT_FALSE(records[1].has("B"));
}

TEST(VecFile, AFaultInATableIsAnErrorNamingItsLine)
{
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"A = 1\nA = 2\n", ":2: A is given twice"},
        {"A = 1\n\nno field here\n", ":3: not a field NAME = VALUE: no field here"},
        {"A = 1\n" + std::string(5000, 'B') + "\n", ":2: line too long"},
    };
    for (const Case& c : cases) {
        try {
            read_table(c.text);
            ADD_FAILURE() << "no error for " << c.error;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.error), std::string::npos) << what;
        }
    }
    EXPECT_THROW(read_table("A = 1\n")[0].hex("B"), std::runtime_error);
    EXPECT_THROW(read_table("A = 1G\n")[0].hex("A"), std::runtime_error);
}

}  // namespace

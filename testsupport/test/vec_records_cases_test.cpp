// The reader of record files held to the table of cases that the web tests'
// reader is held to too (testsupport/cases/vec_records.json, whose "about"
// tells its form): each text split into its records by the record reader,
// and each read from a file as the tests' tables are, or refused there with
// the first line at fault.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "records/record_reader.h"
#include "testsupport/run_program.h"
#include "testsupport/test/shared_cases.h"
#include "testsupport/text.h"
#include "testsupport/vec_file.h"

namespace {

using nlohmann::json;

const json& group(const char* name)
{
    return testsupport_test::shared_group(MAA_SHARED_CASES "/vec_records.json", name);
}

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Record {
    int line = 0;
    Fields fields;

    bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Record& r)
{
    out << "line " << r.line << ":";
    for (const auto& [name, value] : r.fields) out << " " << json(name).dump() << "=" << json(value).dump();
    return out;
}

std::vector<Record> expected_records(const json& c)
{
    std::vector<Record> records;
    for (const json& r : c.at("records")) {
        Record record{r.at("line").get<int>(), {}};
        for (const json& f : r.at("fields")) record.fields.emplace_back(f.at(0), f.at(1));
        records.push_back(record);
    }
    return records;
}

std::vector<records::RecordLines> split(const json& c)
{
    return records::split_records(c.at("text").get<std::string>());
}

// The file's records as the tests' tables read them (each process a file of
// its own: the tests run side by side).
std::vector<testsupport::VecRecord> read_as_file(const json& c)
{
    const testsupport::ScratchFile file("vec_records_cases_test.vec", c.at("text").get<std::string>());
    return testsupport::read_vec_file(file.path());
}

TEST(VecRecordsCases, EachTextSplitsIntoItsRecordsWithTheirLines)
{
    for (const json& c : group("records")) {
        SCOPED_TRACE(c.at("what").get<std::string>());
        std::vector<Record> got;
        for (const records::RecordLines& r : split(c)) {
            EXPECT_TRUE(r.problems.empty()) << r.problems.front().what;
            Record record{r.first_line, {}};
            for (const records::FieldLine& f : r.fields) record.fields.emplace_back(f.name, f.value);
            got.push_back(record);
        }
        EXPECT_EQ(got, expected_records(c));
    }
}

TEST(VecRecordsCases, EachFileReadsAsItsRecords)
{
    for (const json& c : group("records")) {
        SCOPED_TRACE(c.at("what").get<std::string>());
        const std::vector<Record> expected = expected_records(c);
        const std::vector<testsupport::VecRecord> got = read_as_file(c);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].line, expected[i].line);
            EXPECT_EQ(got[i].fields,
                      (std::map<std::string, std::string>(expected[i].fields.begin(), expected[i].fields.end())));
        }
    }
}

// The kind and line of the first fault of the records that the record
// reader gives: a line that is no field, or a name a second time in a record.
std::pair<std::string, int> first_fault(const std::vector<records::RecordLines>& records)
{
    for (const records::RecordLines& r : records) {
        std::pair<std::string, int> first{"", 0};
        if (!r.problems.empty()) first = {"not a field", r.problems.front().line};
        std::map<std::string, int> seen;
        for (const records::FieldLine& f : r.fields)
            if (!seen.emplace(f.name, f.line).second) {
                if (first.second == 0 || f.line < first.second) first = {"given twice", f.line};
                break;
            }
        if (first.second != 0) return first;
    }
    return {"", 0};
}

TEST(VecRecordsCases, EachFaultIsRefusedWithTheFirstLineAtFault)
{
    // What the reader's message says for each kind of fault of the table.
    const std::map<std::string, std::string> faults{
        {"not a field", "not a field NAME = VALUE"},
        {"given twice", "is given twice"},
    };
    for (const json& c : group("refused")) {
        SCOPED_TRACE(c.at("what").get<std::string>());
        const int line = c.at("line").get<int>();
        const std::string fault = c.at("error").get<std::string>();
        const testsupport::ScratchFile file("vec_records_cases_test.vec", c.at("text").get<std::string>());
        try {
            testsupport::read_vec_file(file.path());
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(file.path() + ":" + std::to_string(line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(faults.at(fault)), std::string::npos) << what;
        }
        // The record reader itself keeps a line that is no field as a
        // problem of its record, and a name given twice as two fields.
        EXPECT_EQ(first_fault(split(c)), std::pair(fault, line));
    }
}

}  // namespace

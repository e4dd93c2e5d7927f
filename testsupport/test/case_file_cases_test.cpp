// The reader and writer of case files held to the table of cases that the
// web tests' reader is held to too (testsupport/cases/case_file.json, whose
// "about" tells its form): each awkward content written and read back byte
// for byte, the files read, and the texts refused with their lines.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "testsupport/case_file.h"
#include "testsupport/test/shared_cases.h"
#include "testsupport/text.h"

namespace {

using nlohmann::json;
using testsupport::CaseText;
using testsupport::format_case_text;
using testsupport::parse_case_text;

const json& group(const char* name)
{
    return testsupport_test::shared_group(MAA_SHARED_CASES "/case_file.json", name);
}

TEST(CaseFileCases, EachContentIsWrittenSoThatItReadsBackTheSame)
{
    for (const json& c : group("written")) {
        SCOPED_TRACE(c.at("what").get<std::string>());
        const std::string content = c.at("content").get<std::string>();
        const std::string text = c.at("text").get<std::string>();
        ASSERT_EQ(text.rfind("-- s ", 0), 0u);
        const std::string text_t = "-- t " + text.substr(5);

        const CaseText alone{"Header.\n", {{"s", content}}};
        EXPECT_EQ(format_case_text(alone), "Header.\n" + text);
        EXPECT_EQ(parse_case_text("Header.\n" + text, "alone"), alone);

        const CaseText before{"Header.\n", {{"s", content}, {"t", content}}};
        EXPECT_EQ(format_case_text(before), "Header.\n" + text + text_t);
        EXPECT_EQ(parse_case_text("Header.\n" + text + text_t, "before"), before);
    }
}

TEST(CaseFileCases, EachFileReadsAsItsHeaderAndSections)
{
    for (const json& c : group("read")) {
        SCOPED_TRACE(c.at("what").get<std::string>());
        CaseText expected{c.at("header").get<std::string>(), {}};
        for (const json& s : c.at("sections")) expected.sections.push_back({s.at(0), s.at(1)});
        EXPECT_EQ(parse_case_text(c.at("text").get<std::string>(), "f"), expected);
    }
}

TEST(CaseFileCases, EachFaultIsRefusedWithItsLine)
{
    // What the reader's message says for each kind of fault of the table.
    const std::map<std::string, std::string> faults{
        {"not a marker", "but is no section marker"},
        {"no final line end", "is marked as having no final line end"},
    };
    for (const json& c : group("refused")) {
        SCOPED_TRACE(c.at("what").get<std::string>());
        const std::string line = "f:" + std::to_string(c.at("line").get<int>()) + ": ";
        try {
            parse_case_text(c.at("text").get<std::string>(), "f");
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(line, 0), 0u) << what;
            EXPECT_NE(what.find(faults.at(c.at("error").get<std::string>())), std::string::npos) << what;
        }
    }
}

}  // namespace

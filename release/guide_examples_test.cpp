// The guide's example output is what the programs print for it: each
// example is made here as the guide describes it, and the guide must hold
// the output as an indented block, line for line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "testsupport/run_program.h"
#include "testsupport/text.h"

namespace {

const std::filesystem::path source_dir = MAA_SOURCE_DIR;

// The output as the guide shows it: every line indented by four blanks.
std::string as_block(const std::string& output)
{
    std::string block;
    for (const std::string& line : testsupport::lines_of(output)) block += "    " + line + "\n";
    return block;
}

std::string guide() { return testsupport::read_file(source_dir / "doc/guide.md"); }

testsupport::ProgramRun vectors_tool(const testsupport::RunSetup& setup)
{
    return testsupport::run_program(MAA_VECTORS_PATH, setup);
}

// "Prompt, response, judgement": the default JSON vectors answered with one
// value wrong, V0 of tcId 1000004 with its lowest bit flipped.
TEST(GuideExamples, CheckOfAResponseWithOneValueWrong)
{
    const auto generated = vectors_tool({.args = {"generate", "--format", "json"}});
    ASSERT_EQ(generated.exit_code(), 0) << generated.err;
    nlohmann::json response = nlohmann::json::parse(generated.out);
    bool changed = false;
    for (auto& group : response["testGroups"]) {
        for (auto& test : group["tests"]) {
            if (test["tcId"] != 1000004) continue;
            const auto v0 = std::stoul(test["v0"].get<std::string>(), nullptr, 16);
            char flipped[9];
            std::snprintf(flipped, sizeof flipped, "%08lX", v0 ^ 1UL);
            test["v0"] = flipped;
            changed = true;
        }
    }
    ASSERT_TRUE(changed) << "no test has tcId 1000004";
    const testsupport::ScratchFile file("guide-response.json", response.dump(1));

    const auto checked = vectors_tool({.args = {"check", file.path()}});
    EXPECT_EQ(checked.exit_code(), 1) << checked.err;
    ASSERT_NE(checked.out, "");
    EXPECT_NE(guide().find(as_block(checked.out)), std::string::npos)
        << "doc/guide.md does not show what check printed:\n"
        << checked.out;
}

}  // namespace

// The tests in the common JSON shape of test-vector suites: the file's
// head (algorithm, generatorVersion, numberOfTests, notes of the flags),
// then testGroups, each with its tests. Words are strings of eight
// hexadecimal digits. A prompt leaves the answers out.
#pragma once

#include <string>

#include "vectors/generate.h"
#include "vectors/test_case.h"

namespace vectors {

// The JSON Schemas (draft 2020-12) that the files name in their "schema"
// member, shipped beside the vectors (conformance/).
inline constexpr const char* vectors_schema_name = "maa_vectors_schema.json";
inline constexpr const char* prompt_schema_name = "maa_prompt_schema.json";
inline constexpr const char* response_schema_name = "maa_response_schema.json";
inline constexpr const char* report_schema_name = "maa_report_schema.json";

// The file up to the first group: `{ ... "testGroups": [`.
std::string json_head(const GenerateOptions& options);
// A group's opening up to its first test, with a "," before it when it is not the first.
std::string json_group_open(const GenerateOptions& options, std::size_t place, bool first);
// One test, on a line of its own and with a "," before it when it is not
// the first, appended to `out`.
void append_json_test(std::string& out, const TestCase& test, const GenerateOptions& options, bool first);
std::string json_group_close();
std::string json_tail();

}  // namespace vectors

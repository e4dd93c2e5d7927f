// The tables of cases that an implementation here and its twin in the page
// or the web tests are both held to (testsupport/cases/NAME.json, whose
// "about" tells each form): a table read once, and a group of its cases.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "testsupport/text.h"

namespace testsupport_test {

// The table in `path` (MAA_SHARED_CASES "/NAME.json"), read at its first use.
inline const nlohmann::json& shared_table(const std::string& path)
{
    static std::map<std::string, nlohmann::json> read;
    const auto [at, added] = read.try_emplace(path);
    if (added) at->second = nlohmann::json::parse(testsupport::read_file(path));
    return at->second;
}

// The cases of one group of the table; a group of fewer than five is a
// table cut short, so that a loop over it would show nothing.
inline const nlohmann::json& shared_group(const std::string& path, const char* name)
{
    const nlohmann::json& cases = shared_table(path).at(name);
    EXPECT_GE(cases.size(), 5u) << name;
    return cases;
}

}  // namespace testsupport_test

// The table of the kinds of case: a kind appended to it adds its group and
// changes no test of the others, in values or id, in either form
// (generator 2), and generator 1 takes the kinds of its frozen list
// whatever the table holds, as the shipped vectors were made. The manual
// and the guide name every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <regex>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "maa/state.h"
#include "testsupport/text.h"
#include "vectors/case_kind.h"
#include "vectors/check.h"
#include "vectors/core_authenticator.h"
#include "vectors/generate.h"
#include "vectors/test_case.h"

namespace {

using namespace vectors;
using Json = nlohmann::json;

// A stand-in for a kind added later: a conditioned key, and blocks aimed so
// that X xor M has an upper half of zero.
Word low_half_block(const maa::State& before, RandomSource& random) { return before.x ^ (random.word() & 0xFFFFu); }

constexpr CaseKind stand_in = {.name = "stand-in",
                               .comment = "blocks chosen so that X xor M has an upper half of zero",
                               .key = conditioned_key,
                               .length = block_count,
                               .aim = low_half_block};

std::vector<CaseKind> table_with_stand_in()
{
    std::vector<CaseKind> table(std::begin(case_kinds), std::end(case_kinds));
    table.push_back(stand_in);
    return table;
}

GenerateOptions options(Format format, std::size_t count, int generator, std::span<const CaseKind> kinds)
{
    GenerateOptions o;
    o.format = format;
    o.count = count;
    o.seed = 2026;
    o.min_blocks = 1;
    o.max_blocks = 12;
    o.detail = Detail::every_block;
    o.generator = generator;
    o.kinds = kinds;
    return o;
}

std::string generated(const GenerateOptions& o)
{
    const Generated g = generate_vectors(o, authenticate_with_core, authenticate_with_core);
    EXPECT_FALSE(g.disagreement);
    return g.text;
}

// A test or record of a file: its tcId and all it holds.
struct Entry {
    std::uint64_t id = 0;
    std::string text;
    bool operator==(const Entry&) const = default;
};

// The tests of a file in the JSON form, group by group (by type), in order.
std::map<std::string, std::vector<Entry>> json_groups(const std::string& text)
{
    const Json file = Json::parse(text);
    std::map<std::string, std::vector<Entry>> groups;
    for (const Json& group : file["testGroups"])
        for (const Json& t : group["tests"]) groups[group["type"]].push_back({t["tcId"], t.dump()});
    return groups;
}

// The records of a file in the record form, kind by kind, in order: the
// tcId of their comment "# vector N: KIND, tcId ID", and their fields.
std::map<std::string, std::vector<Entry>> record_groups(const std::string& text)
{
    static const std::regex label("# vector [0-9]+: (.+), tcId ([0-9]+)");
    std::map<std::string, std::vector<Entry>> groups;
    Entry* current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        std::smatch m;
        if (std::regex_match(line, m, label)) {
            current = &groups[m.str(1)].emplace_back();
            current->id = std::stoull(m.str(2));
        } else if (current && !line.empty() && line[0] != '#') {
            current->text += line + "\n";
        }
    }
    return groups;
}

TEST(CaseKinds, AKindAppendedChangesNoTestOfTheOthersInValueOrId)
{
    const std::vector<CaseKind> longer = table_with_stand_in();
    const std::size_t kinds = std::size(case_kinds);
    struct Case {
        Format format;
        std::size_t count, count_with_stand_in;  // as many of each kind, or the same count
    };
    const Case cases[] = {{Format::json, 8 * kinds, 8 * (kinds + 1)},
                          {Format::json, 8 * kinds, 8 * kinds},
                          {Format::vec, 8 * kinds, 8 * (kinds + 1)},
                          {Format::vec, 8 * kinds, 8 * kinds}};
    for (const Case& c : cases) {
        const bool json = c.format == Format::json;
        SCOPED_TRACE((json ? "json, " : "vec, ") + std::to_string(c.count_with_stand_in));
        const std::string before = generated(options(c.format, c.count, latest_generator, case_kinds));
        const std::string after = generated(options(c.format, c.count_with_stand_in, latest_generator, longer));
        const auto was = json ? json_groups(before) : record_groups(before);
        auto is = json ? json_groups(after) : record_groups(after);
        // The JSON form adds the tags, the chain and the kept state; the record form the kept state.
        ASSERT_EQ(was.size(), json ? kinds + 3 : kinds + 1);

        // The stand-in's group, with the next place's ids.
        const std::vector<Entry> added = is[std::string(stand_in.name)];
        is.erase(std::string(stand_in.name));
        ASSERT_EQ(added.size(), c.count_with_stand_in / (kinds + 1));
        for (std::size_t i = 0; i < added.size(); ++i) EXPECT_EQ(added[i].id, kinds * 1000000 + i + 1);

        // Every other group holds the same tests as before, with the same
        // ids: all of them for as many of each kind, and for the same count
        // the first ones (one more kind takes its turns); the tags and
        // chains follow the count.
        ASSERT_EQ(is.size(), was.size());
        for (const auto& [type, tests] : was) {
            SCOPED_TRACE(type);
            ASSERT_TRUE(is.count(type));
            const std::vector<Entry>& now = is.at(type);
            const bool kind = type != "tags" && type != "chain" && type != "state";
            if (kind) {
                EXPECT_LE(now.size(), tests.size());
                if (c.count_with_stand_in > c.count) {
                    EXPECT_EQ(now.size(), tests.size());
                }
            }
            const std::size_t both = std::min(now.size(), tests.size());
            ASSERT_GT(both, 0u);
            for (std::size_t i = 0; i < both; ++i) EXPECT_EQ(now[i], tests[i]) << "test " << i + 1;
        }

        // The stand-in's tests are whole tests of their own.
        const CheckOutcome checked = check_vectors(after, authenticate_with_core);
        EXPECT_TRUE(checked.all_held) << checked.report;
    }
}

TEST(CaseKinds, TheStandInsGroupFollowsTheOthersBeforeTheTagsAndChain)
{
    const std::vector<CaseKind> longer = table_with_stand_in();
    const Json file = Json::parse(generated(options(Format::json, 12, latest_generator, longer)));
    std::vector<std::string> types;
    for (const Json& group : file["testGroups"]) types.push_back(group["type"]);
    std::vector<std::string> expected_types;
    // A group's type is its kind's name with a hyphen for each blank.
    for (const CaseKind& kind : longer) {
        std::string type(kind.name);
        std::replace(type.begin(), type.end(), ' ', '-');
        expected_types.push_back(type);
    }
    expected_types.insert(expected_types.end(), {"tags", "chain", "state"});
    EXPECT_EQ(types, expected_types);
    EXPECT_EQ(file["testGroups"][std::size(case_kinds)]["comment"], std::string(stand_in.comment));
}

TEST(CaseKinds, GeneratorOneTakesItsFrozenKindsWhateverTheTableHolds)
{
    const std::vector<CaseKind> longer = table_with_stand_in();
    for (const Format format : {Format::vec, Format::json}) {
        const std::string shipped_kinds = generated(options(format, 23, first_generator, case_kinds));
        EXPECT_EQ(generated(options(format, 23, first_generator, longer)), shipped_kinds);
    }
    // Its records take the five kinds in turn, and so do its groups in the
    // JSON form, whose sizes for 23 vectors stay these.
    const std::string text = generated(options(Format::vec, 23, first_generator, longer));
    for (std::size_t i = 0; i < 23; ++i) {
        const std::string label =
            "\n# vector " + std::to_string(i + 1) + ": " + std::string(first_generator_kinds[i % 5]) + "\n";
        EXPECT_NE(text.find(label), std::string::npos) << label;
    }
    const Json file = Json::parse(generated(options(Format::json, 23, first_generator, longer)));
    const std::vector<std::pair<std::string, std::size_t>> groups = {
        {"uniform", 5}, {"key-bytes", 5}, {"operand-edges", 5}, {"G-near-2^31", 4},
        {"carries", 4}, {"tags", 5},      {"chain", 1},         {"state", 4}};
    ASSERT_EQ(file["testGroups"].size(), groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(file["testGroups"][i]["type"], groups[i].first);
        EXPECT_EQ(file["testGroups"][i]["tests"].size(), groups[i].second) << groups[i].first;
    }
    EXPECT_EQ(file["generatorVersion"], first_generator);
}

TEST(CaseKinds, ATableWithoutTheKindsAGeneratorTakesIsRefused)
{
    std::vector<CaseKind> without_carries;
    for (const CaseKind& kind : case_kinds)
        if (kind.name != "carries") without_carries.push_back(kind);
    struct Case {
        std::span<const CaseKind> table;
        int generator;
        std::size_t taken;  // 0: refused
    };
    const Case cases[] = {{without_carries, first_generator, 0},
                          {without_carries, latest_generator, std::size(case_kinds) - 1},
                          {{}, latest_generator, 0},
                          {case_kinds, first_generator, std::size(first_generator_kinds)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.table.size()) + " rows, generator " + std::to_string(c.generator));
        if (c.taken == 0) {
            EXPECT_THROW(kinds_taken(c.table, c.generator), std::invalid_argument);
            continue;
        }
        EXPECT_EQ(kinds_taken(c.table, c.generator).size(), c.taken);
    }
}

// The text with every run of blanks and line ends made one blank.
std::string flowing(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    return out;
}

TEST(CaseKinds, TheManualAndTheGuideNameEveryKind)
{
    // The groups' types as both list them, and the manual's paragraph of
    // each kind under CASES.
    std::string types = "(";
    for (std::size_t place = 0; place < std::size(case_kinds); ++place) types += group_type(case_kinds, place) + ", ";
    types += "tags, chain, state)";
    const std::string manual = testsupport::read_file(MAA_VECTORS_MANUAL);
    const std::string guide = testsupport::read_file(MAA_GUIDE);
    EXPECT_NE(flowing(manual).find(".B type without blanks " + types), std::string::npos) << types;
    EXPECT_NE(flowing(guide).find("`type` without blanks " + types), std::string::npos) << types;
    const std::size_t cases = manual.find("\n.SH CASES\n");
    ASSERT_NE(cases, std::string::npos);
    const std::string section = manual.substr(cases, manual.find("\n.SH ", cases + 1) - cases);
    for (const CaseKind& kind : case_kinds)
        EXPECT_NE(section.find("\n.TP\n.B " + std::string(kind.name) + "\n"), std::string::npos) << kind.name;
}

}  // namespace

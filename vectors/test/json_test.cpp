// The JSON form: groups of tests with stable ids that a new kind or a
// larger count leaves as they are, flags that name what the test meets,
// prompts without answers, and the check's judgement of each test by its
// first wrong value in the order the algorithm computes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "vectors/case_drawing.h"
#include "vectors/check.h"
#include "vectors/core_authenticator.h"
#include "vectors/edge_flags.h"
#include "vectors/generate.h"
#include "vectors/record_writer.h"
#include "vectors/test_case.h"

namespace {

using namespace vectors;
using Json = nlohmann::json;

// The block range stays at 1-12 and the seed defaults to 9, so files that differ in count or
// prompt can be compared test by test.
GenerateOptions json_options(std::size_t count, std::uint64_t seed = 9, bool prompt = false,
                             Detail detail = Detail::last_block)
{
    GenerateOptions o;
    o.count = count;
    o.seed = seed;
    o.min_blocks = 1;
    o.max_blocks = 12;
    o.format = Format::json;
    o.prompt = prompt;
    o.detail = detail;
    return o;
}

// A disagreement would leave the text empty, and parse throws on empty or malformed text, so the
// test fails here before a caller looks at a value.
Json generated(const GenerateOptions& o)
{
    const Generated g = generate_vectors(o, authenticate_with_core, authenticate_with_core);
    return Json::parse(g.text);
}

// The tests of each group by type.
std::map<std::string, std::vector<Json>> groups_of(const Json& file)
{
    // Tests keep the file's order within a type, which lets callers pair them by index. The map
    // sorts the types by name, so the order of the groups must be read from testGroups itself.
    std::map<std::string, std::vector<Json>> groups;
    for (const Json& g : file["testGroups"])
        for (const Json& t : g["tests"]) groups[g["type"]].push_back(t);
    return groups;
}

TEST(JsonForm, HoldsEveryGroupWithUniqueIdsAndTheNumberOfTests)
{
    const Json file = generated(json_options(23));
    EXPECT_EQ(file["algorithm"], "MAA");
    EXPECT_EQ(file["generatorVersion"], latest_generator);
    // One set serves all the groups, so an id shared by two groups fails just as a repeat within
    // one does.
    std::set<std::uint64_t> ids;
    std::size_t tests = 0;
    for (const auto& [type, group] : groups_of(file))
        for (const Json& t : group) {
            ++tests;
            EXPECT_TRUE(ids.insert(t["tcId"].get<std::uint64_t>()).second) << t["tcId"];
            for (const Json& flag : t["flags"]) EXPECT_TRUE(file["notes"].contains(flag)) << flag;
        }
    EXPECT_EQ(file["numberOfTests"], tests);
    // The groups of the kinds in the table's order, then the tags and the
    // chain: 23 vectors taken by the kinds in turn (so the first 23 mod K of
    // the K kinds have one more), 5 tags to verify, 1 chain.
    const std::size_t kinds = std::size(case_kinds);
    // The three groups after the kinds are tags, chain and state; a further fixed group changes
    // this number.
    ASSERT_EQ(file["testGroups"].size(), kinds + 3);
    for (std::size_t place = 0; place < kinds; ++place) {
        const Json& group = file["testGroups"][place];
        EXPECT_EQ(group["type"], group_type(case_kinds, place)) << place;
        EXPECT_EQ(group["type"].get<std::string>().find(' '), std::string::npos) << group["type"];
        EXPECT_EQ(group["comment"], std::string(case_kinds[place].comment)) << place;
        // Were there 10 kinds, 23 / 10 gives 2 and places 0 to 2 get one more: three groups of 3
        // and seven of 2.
        EXPECT_EQ(group["tests"].size(), 23 / kinds + (place < 23 % kinds ? 1 : 0)) << case_kinds[place].name;
        // Ids start at a multiple of a million plus one: place 3 begins at 3000001, so a group can
        // grow within its million without moving another's ids. Reading tests[0] needs a test in
        // each kind, so the count of 23 must not fall below the number of kinds.
        EXPECT_EQ(group["tests"][0]["tcId"], place * 1000000 + 1) << case_kinds[place].name;
    }
    EXPECT_EQ(file["testGroups"][kinds]["type"], "tags");
    EXPECT_EQ(file["testGroups"][kinds]["tests"].size(), 5u);
    EXPECT_EQ(file["testGroups"][kinds + 1]["type"], "chain");
    EXPECT_EQ(file["testGroups"][kinds + 1]["tests"].size(), 1u);
    EXPECT_EQ(file["testGroups"][kinds + 2]["type"], "state");
    EXPECT_EQ(file["testGroups"][kinds + 2]["tests"].size(), 4u);
    // The loop over the tests showed that flags in use have a note; this one asks for the note of
    // each known flag, whether a test here carries it or not.
    for (const FlagNote& note : flag_notes()) {
        ASSERT_TRUE(file["notes"].contains(note.name)) << note.name;
        EXPECT_FALSE(file["notes"][note.name]["forces"].get<std::string>().empty());
        EXPECT_FALSE(file["notes"][note.name]["catches"].get<std::string>().empty());
    }
}

TEST(JsonForm, ASmallerCountIsAPrefixOfALargerOneInEveryGroup)
{
    const auto small = groups_of(generated(json_options(12)));
    const auto large = groups_of(generated(json_options(61)));
    for (const auto& [type, tests] : small) {
        ASSERT_LE(tests.size(), large.at(type).size()) << type;
        for (std::size_t i = 0; i < tests.size(); ++i) {
            const Json& a = tests[i];
            const Json& b = large.at(type)[i];
            // A chain's length and the tags follow the count's group sizes;
            // the key and message of each test stay.
            EXPECT_EQ(a["tcId"], b["tcId"]) << type << " " << i;
            EXPECT_EQ(a["j"], b["j"]) << type << " " << i;
            EXPECT_EQ(a["msg"], b["msg"]) << type << " " << i;
            EXPECT_EQ(a["mac"], b["mac"]) << type << " " << i;
        }
    }
}

TEST(JsonForm, EachKindDrawsFromItsOwnStreamSoOtherKindsChangeNone)
{
    // A kind's vectors are those of its own stream alone: what the other
    // kinds draw, or a kind added after them, cannot move them.
    const GenerateOptions o = json_options(40, 77);
    VectorDrawer drawer(o.seed, o.min_blocks, o.max_blocks);
    std::vector<RandomSource> streams;
    // One stream for each kind, kept across the loop so that a kind's second vector goes on where
    // its first stopped.
    for (std::size_t place = 0; place < std::size(case_kinds); ++place) streams.push_back(stream_of(o.seed, place));
    for (std::size_t i = 0; i < o.count; ++i) {
        const DrawnVector d = drawer.draw(i);
        const Message alone = draw_message(case_kinds[d.place], streams[d.place], o.min_blocks, o.max_blocks);
        EXPECT_EQ(d.message.j, alone.j) << i;
        EXPECT_EQ(d.message.blocks, alone.blocks) << i;
        // The kinds take turns: with 10 kinds, i = 23 would be vector 2, counted from 0, of the
        // kind at place 3.
        EXPECT_EQ(d.in_kind, i / std::size(case_kinds));
    }
    // Generator 1 draws all kinds from the seed's one stream, as the shipped
    // vectors were made: its second vector is not its kind's first alone.
    VectorDrawer first(o.seed, o.min_blocks, o.max_blocks, first_generator);
    // Vector 0 is drawn first so that vector 1 comes from a shared stream already used, while own
    // below is the untouched stream of the kind at place 1.
    first.draw(0);
    RandomSource own = stream_of(o.seed, 1);
    EXPECT_NE(first.draw(1).message.j, draw_message(case_kinds[1], own, o.min_blocks, o.max_blocks).j);
}

TEST(JsonForm, APromptHoldsTheQuestionsOnlyAndTheTagsWithoutTheirVerdict)
{
    const Json full = generated(json_options(15));
    // The count and seed are those of the full file, 9 being the default seed, so the two pair by
    // type and index.
    const Json prompt = generated(json_options(15, 9, true));
    const auto full_groups = groups_of(full);
    for (const auto& [type, tests] : groups_of(prompt))
        for (std::size_t i = 0; i < tests.size(); ++i) {
            const Json& q = tests[i];
            const Json& a = full_groups.at(type)[i];
            EXPECT_EQ(q["msg"], a["msg"]);
            for (const char* answer :
                 {"x0", "y0", "v0", "w", "s", "t", "xn", "yn", "xS", "yS", "xT", "yT", "result", "steps"})
                EXPECT_FALSE(q.contains(answer)) << type << " " << answer;
            // The tag to verify is part of its question, so mac stays there; elsewhere it is an
            // answer.
            EXPECT_EQ(q.contains("mac"), type == "tags") << type;
            // A tag's flags can name its fault, which would give the verdict away.
            EXPECT_EQ(q.contains("flags"), type != "tags") << type;
        }
}

// stoul throws when the text does not begin with a number but stops quietly at a later stray
// character, so this suits generated text and does not check its form.
Word word(const Json& hex) { return static_cast<Word>(std::stoul(hex.get<std::string>(), nullptr, 16)); }

TEST(JsonForm, TheTagsAreValidExactlyWhenTheyAreTheAuthenticatorAndNameTheirFault)
{
    const auto groups = groups_of(generated(json_options(50)));
    std::set<std::string> faults;
    for (const Json& t : groups.at("tags")) {
        Message m{word(t["j"]), word(t["k"]), {}};
        for (const Json& w : t["msg"]) m.blocks.push_back(word(w));
        // The verdict is worked out afresh from the key and message in the file. The comparison is
        // of text, so a valid mac must also be written as hex8 writes it.
        const bool right = t["mac"] == hex8(authenticate_with_core(m).z);
        EXPECT_EQ(t["result"], right ? "valid" : "invalid") << t["tcId"];
        for (const std::string_view flag :
             {flipped_bit_flag, swapped_bytes_flag, swapped_x_y_flag, neighbour_tag_flag})
            for (const Json& f : t["flags"])
                if (f == flag) faults.insert(std::string(flag));
    }
    // A set drops repeats, so 4 means that each of the four faults turned up at least once; a
    // count that yields too few tags fails here.
    EXPECT_EQ(faults.size(), 4u);
}

// A generated file with one change made to one test.
std::string changed_file(const std::function<void(Json&)>& change, Detail detail = Detail::every_block)
{
    // Two vectors of each kind, so that the first group has a second test.
    Json file = generated(json_options(2 * std::size(case_kinds), 31, false, detail));
    // The change is made to the parsed tree, so the text stays valid JSON and what fails is the
    // judgement of a test, not the parse.
    change(file);
    return file.dump(1);
}

TEST(JsonCheck, EachTestIsJudgedByItsFirstWrongValueInTheAlgorithmsOrder)
{
    struct Case {
        std::function<void(Json& test)> change;
        std::string line;  // after "tcId N: "
    };
    // Changes the last of eight digits and leaves a valid word: 0000000A becomes 00000000, and
    // 00000000 becomes 00000001.
    auto flip = [](Json& value) {
        std::string s = value;
        s[7] = s[7] == '0' ? '1' : '0';
        value = s;
    };
    const Case cases[] = {
        {[&](Json& t) { flip(t["v0"]); }, "V0 is "},
        {[&](Json& t) {
             // T is computed before the mac, so of these two wrong values T is the one reported.
             flip(t["t"]);
             flip(t["mac"]);
         },
         "T is "},
        {[&](Json& t) {
             // steps counts from 0 and blocks from 1, so steps[1] is block 2, whose X comes before
             // the V of block 3. The changed test must therefore have three blocks or more.
             flip(t["steps"][1]["x"]);
             flip(t["steps"][2]["v"]);
         },
         "X2 is "},
        {[&](Json& t) { flip(t["yT"]); }, "Y_T is "},
        {[&](Json& t) { flip(t["mac"]); }, "mac is "},
        {[&](Json& t) { t["msg"][0] = "12345G78"; }, "msg[0] \"12345G78\" is not a word"},
        {[&](Json& t) { t.erase("k"); }, "no k"},
        {[&](Json& t) { t["steps"].erase(0); }, "steps is not an array of "},
    };
    for (const Case& c : cases) {
        std::uint64_t id = 0;
        const std::string text = changed_file([&](Json& file) {
            Json& test = file["testGroups"][0]["tests"][1];
            id = test["tcId"];
            c.change(test);
        });
        const CheckOutcome o = check_vectors(text, authenticate_with_core);
        EXPECT_FALSE(o.all_held);
        const std::string expected = "tcId " + std::to_string(id) + ": " + c.line;
        EXPECT_EQ(o.report.rfind(expected, 0), 0u) << o.report;
        // One line for the changed test and one for the summary: neither a second wrong value in
        // that test nor the unchanged tests may add another.
        EXPECT_EQ(std::count(o.report.begin(), o.report.end(), '\n'), 2) << o.report;
        EXPECT_NE(o.report.find("Not all passed: "), std::string::npos) << o.report;
    }
}

TEST(JsonCheck, AResponseOfAnswersAloneIsJudgedOnWhatItGives)
{
    // A prompt answered with the mac alone, and with the verdicts of the tags.
    Json prompt = generated(json_options(20, 4, true));
    Json full = generated(json_options(20, 4));
    for (std::size_t g = 0; g < prompt["testGroups"].size(); ++g)
        for (std::size_t i = 0; i < prompt["testGroups"][g]["tests"].size(); ++i) {
            Json& q = prompt["testGroups"][g]["tests"][i];
            const Json& a = full["testGroups"][g]["tests"][i];
            // The tags already carry their mac in the prompt, and the full file's is the same;
            // what they lack is the verdict, added next.
            if (a.contains("mac")) q["mac"] = a["mac"];
            if (prompt["testGroups"][g]["type"] == "tags") q["result"] = a["result"];
        }
    const CheckOutcome held = check_vectors(prompt.dump(), authenticate_with_core);
    EXPECT_TRUE(held.all_held) << held.report;
    EXPECT_EQ(held.report,
              with_own_inputs("All " + std::to_string(full["numberOfTests"].get<std::size_t>()) + " tests passed."));

    // A verifier that calls every tag valid fails on the wrong ones only.
    std::size_t wrong_tags = 0;
    for (Json& g : prompt["testGroups"])
        if (g["type"] == "tags")
            for (Json& t : g["tests"]) {
                // Wrong tags are counted before the verdict is overwritten; in the other order the
                // count would be 0.
                wrong_tags += t["result"] == "invalid";
                t["result"] = "valid";
            }
    const CheckOutcome lenient = check_vectors(prompt.dump(), authenticate_with_core);
    EXPECT_FALSE(lenient.all_held);
    // One line for each tag wrongly called valid, plus the summary; the tags that are valid add
    // none.
    EXPECT_EQ(std::count(lenient.report.begin(), lenient.report.end(), '\n'), static_cast<long>(wrong_tags + 1));
    EXPECT_NE(lenient.report.find(": result is valid, expected invalid\n"), std::string::npos) << lenient.report;
}

TEST(JsonCheck, AChainIsJudgedOnItsLastAuthenticator)
{
    // The file still holds the mac of the full chain, so a chain one link shorter must end in
    // another. The expected message gives the shortened number, which shows that the check takes
    // links from the file.
    const std::string text = changed_file([](Json& file) {
        for (Json& g : file["testGroups"])
            if (g["type"] == "chain") g["tests"][0]["links"] = chain_links - 1;
    });
    const CheckOutcome o = check_vectors(text, authenticate_with_core);
    EXPECT_FALSE(o.all_held);
    EXPECT_NE(o.report.find(": mac (after " + std::to_string(chain_links - 1) + " links) is "), std::string::npos)
        << o.report;
}

TEST(JsonCheck, AFileThatIsNoFileOfTestsIsToldSo)
{
    struct Case {
        std::string text;
        std::string report_start;
    };
    // In the last row the algorithm named is not MAA, yet the test is judged, and its mac of "0"
    // is reported padded to eight digits.
    const Case cases[] = {
        {"{}", "The file is JSON but holds no testGroups[].tests[] of tests to judge.\n"},
        {"  \n{\"testGroups\": []}", "The file is JSON but holds no testGroups[].tests[] of tests to judge.\n"},
        {"{\"testGroups\": [{\"tests\": [{\"j\": \"1\"}]}]}", "group 1, test 1: no tcId\n"},
        // The byte named is within the file's 27.
        {"{\"testGroups\": [{\"tests\": [", "Not JSON at byte 27 of the file: parse error at line 1, column 28: "},
        {"{\"algorithm\": \"AES\", \"testGroups\": [{\"tests\": [{\"tcId\": 1, \"j\": \"1\", \"k\": \"2\", \"msg\": "
         "[\"3\"], "
         "\"mac\": \"0\"}]}]}",
         "tcId 1: mac is 00000000, expected "},
    };
    for (const Case& c : cases) {
        const CheckOutcome o = check_vectors(c.text, authenticate_with_core);
        EXPECT_FALSE(o.all_held) << c.text;
        EXPECT_EQ(o.report.rfind(c.report_start, 0), 0u) << o.report;
    }
}

}  // namespace

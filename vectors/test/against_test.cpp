// Judging a response: against the tests asked each test gets one verdict
// by its id, in both forms; in any file a test that is not of the schema's
// shape is malformed and reported, never passed over; the kept-state group
// catches a key schedule cached on J or on K.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "maa/state.h"
#include "maa/trace.h"
#include "records/quoted_text.h"
#include "testsupport/text.h"
#include "vectors/check.h"
#include "vectors/core_authenticator.h"
#include "vectors/generate.h"
#include "vectors/json_check.h"
#include "vectors/record_writer.h"
#include "vectors/test_case.h"

namespace {

using namespace vectors;
using Json = nlohmann::json;

GenerateOptions small(Format format, bool prompt = false)
{
    GenerateOptions o;
    o.count = 60;
    o.seed = 77;
    o.min_blocks = 1;
    o.max_blocks = 6;
    o.format = format;
    o.prompt = prompt;
    return o;
}

std::string generated(const GenerateOptions& o)
{
    return generate_vectors(o, authenticate_with_core, authenticate_with_core).text;
}

AskedTests asked_of(const std::string& text)
{
    std::istringstream in(text);
    auto read = read_asked(in, "vectors");
    if (const auto* problem = std::get_if<std::string>(&read)) ADD_FAILURE() << *problem;
    return std::get<AskedTests>(read);
}

struct Judged {
    CheckOutcome outcome;
    std::map<Verdict, std::size_t> counts;
    std::vector<TestVerdict> verdicts;
    std::size_t of(Verdict v) const
    {
        const auto it = counts.find(v);
        return it == counts.end() ? 0 : it->second;
    }
};

Judged judged(const std::string& response, const std::string& vectors)
{
    AskedTests asked = asked_of(vectors);
    Judged j;
    CheckSettings settings;
    settings.against = &asked;
    settings.verdict = [&j](const TestVerdict& v) {
        ++j.counts[v.verdict];
        j.verdicts.push_back(v);
    };
    j.outcome = check_vectors(response, authenticate_with_core, settings);
    return j;
}

TEST(Against, EachTestOfAJsonResponseGetsTheVerdictOfWhatWasDoneToIt)
{
    const std::string vectors = generated(small(Format::json));
    const Json file = Json::parse(vectors);
    const std::size_t asked = file["numberOfTests"];
    struct Case {
        const char* what;
        std::function<void(Json& tests)> change;  // the first group's tests
        Verdict verdict;
    };
    const Case cases[] = {
        {"answered as asked", [](Json&) {}, Verdict::passed},
        {"a mac wrong", [](Json& t) { t[0]["mac"] = "00000000"; }, Verdict::failed},
        {"one left out", [](Json& t) { t.erase(t.begin()); }, Verdict::missing},
        {"one not asked",
         [](Json& t) {
             Json extra = t[0];
             extra["tcId"] = 777;
             t.push_back(extra);
         },
         Verdict::unexpected},
        {"one answered twice", [](Json& t) { t.push_back(t[0]); }, Verdict::duplicate},
        {"a block changed and answered for",
         [](Json& t) {
             Message m{0, 0, {}};
             m.j = static_cast<Word>(std::stoul(t[0]["j"].get<std::string>(), nullptr, 16));
             m.k = static_cast<Word>(std::stoul(t[0]["k"].get<std::string>(), nullptr, 16));
             for (const Json& w : t[0]["msg"])
                 m.blocks.push_back(static_cast<Word>(std::stoul(w.get<std::string>(), nullptr, 16)));
             m.blocks[0] ^= 0xFF000000u;
             t[0]["msg"][0] = hex8(m.blocks[0]);
             const Authentication a = authenticate_with_core(m);
             t[0]["mac"] = hex8(a.z);
             t[0].erase("x0");  // the harness gives the mac alone
             for (const char* key : {"y0", "v0", "w", "s", "t", "xn", "yn", "xS", "yS", "xT", "yT"}) t[0].erase(key);
         },
         Verdict::changed_input},
        {"a member in the wrong case", [](Json& t) { t[0]["X0"] = t[0]["x0"]; }, Verdict::malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json response = file;
        c.change(response["testGroups"][0]["tests"]);
        const Judged j = judged(response.dump(), vectors);
        EXPECT_EQ(j.outcome.all_held, c.verdict == Verdict::passed) << j.outcome.report;
        EXPECT_EQ(j.of(c.verdict), c.verdict == Verdict::passed ? asked : 1u) << j.outcome.report;
        // Every other test passed, and each test answered or asked has one verdict.
        const bool added = c.verdict == Verdict::unexpected || c.verdict == Verdict::duplicate;
        if (c.verdict != Verdict::passed) {
            EXPECT_EQ(j.of(Verdict::passed), asked - (added ? 0 : 1));
        }
        EXPECT_EQ(j.verdicts.size(), asked + (added ? 1 : 0));
        const std::string summary = testsupport::lines_of(j.outcome.report).back();
        EXPECT_EQ(summary.rfind("Against the " + std::to_string(asked) + " tests asked in vectors: ", 0), 0u)
            << summary;
        EXPECT_NE(summary.find(std::to_string(j.of(c.verdict)) + " " + std::string(verdict_name(c.verdict))),
                  std::string::npos)
            << summary;
    }
}

TEST(Against, AFailureNamesItsFirstDifferingValueExpectedAndGiven)
{
    const std::string vectors = generated(small(Format::json));
    Json response = Json::parse(vectors);
    Json& test = response["testGroups"][0]["tests"][0];
    const std::string right = test["v0"];
    test["v0"] = right == "00000000" ? "00000001" : "00000000";
    test["mac"] = "00000000";  // later in the algorithm's order
    const Judged j = judged(response.dump(), vectors);
    ASSERT_EQ(j.of(Verdict::failed), 1u);
    for (const TestVerdict& v : j.verdicts) {
        if (v.verdict != Verdict::failed) continue;
        EXPECT_EQ(v.tc_id, test["tcId"].get<std::uint64_t>());
        EXPECT_EQ(v.field, "V0");
        EXPECT_EQ(v.expected, right);
        EXPECT_EQ(v.given, test["v0"].get<std::string>());
    }
}

TEST(Against, RecordsAreJudgedByTheirTcidAndAPromptAsksTheInputsOnly)
{
    const std::string vectors = generated(small(Format::vec));
    const std::string prompt = generated(small(Format::vec, true));
    // The prompt: the same records with TCID, J, K and the message only.
    for (const std::string& line : testsupport::lines_of(prompt)) {
        if (line.empty() || line[0] == '#') continue;
        const std::string name = line.substr(0, line.find(" = "));
        EXPECT_TRUE(name == "TCID" || name == "J" || name == "K" || name[0] == 'M') << line;
    }
    // Answered with Z alone: the records of the prompt with each Z added.
    std::string answered;
    for (const std::string& line : testsupport::lines_of(vectors))
        if (line.empty() || line[0] == '#' || line.rfind("Z = ", 0) == 0 || line.rfind("TCID", 0) == 0 ||
            line[0] == 'J' || line[0] == 'K' || line[0] == 'M')
            answered += line + "\n";
    EXPECT_TRUE(judged(answered, prompt).outcome.all_held) << judged(answered, prompt).outcome.report;
    EXPECT_TRUE(judged(answered, vectors).outcome.all_held);

    // The first record left out, then its id given to another: missing and changed-input.
    const std::size_t second = answered.find("\n# vector 2:");
    const Judged missing = judged(answered.substr(second), vectors);
    EXPECT_EQ(missing.of(Verdict::missing), 1u) << missing.outcome.report;
    ASSERT_NE(second, std::string::npos);
    const std::size_t id_at = answered.find("TCID = ", second);
    ASSERT_NE(id_at, std::string::npos);
    // Vector 1 left out and vector 2 answered under its id: vector 1's
    // inputs changed, vector 2 missing.
    std::string renamed = "TCID = 1";
    renamed += answered.substr(answered.find('\n', id_at));
    const Judged changed = judged(renamed, vectors);
    EXPECT_EQ(changed.of(Verdict::changed_input), 1u) << changed.outcome.report;
    EXPECT_EQ(changed.of(Verdict::missing), 1u) << changed.outcome.report;
    // A record without TCID cannot be judged against the tests asked.
    const Judged no_id = judged("J = 1\nK = 2\nM1 = 3\nZ = 4\n", vectors);
    EXPECT_EQ(no_id.of(Verdict::malformed), 1u);
    EXPECT_NE(no_id.outcome.report.find("the record has no TCID, by which --against judges it"), std::string::npos);
}

// A one-test file of the JSON form around `test`, in a group of `type`.
std::string one_test(const std::string& type, const std::string& test, const std::string& extra = "")
{
    return "{\"algorithm\": \"MAA\"" + extra + ", \"testGroups\": [{\"type\": \"" + type +
           "\", \"comment\": \"\", \"tests\": [" + test + "]}]}";
}

TEST(JsonCheck, ATestNotOfTheSchemasShapeIsReportedNeverPassed)
{
    // A message whose Z is known: computed here.
    const Message m{0x01020304, 0x05060708, {0x11111111}};
    const std::string z = hex8(authenticate_with_core(m).z);
    const std::string key = "\"j\": \"01020304\", \"k\": \"05060708\", \"msg\": [\"11111111\"]";
    const std::string wrong = z == "00000000" ? "00000001" : "00000000";
    // An array of more strings than check keeps of a member, then a number.
    std::string many_a = "[";
    for (std::size_t i = 0; i < 2 * kept_member_values; ++i) many_a += "\"a\",";
    many_a += "1]";
    struct Case {
        std::string text;
        std::string report;  // a line the report holds
    };
    const Case cases[] = {
        // The tags: an answer without result never verifies the tag.
        {one_test("tags", "{\"tcId\": 90000001, " + key + ", \"mac\": \"" + z + "\"}"),
         "tcId 90000001: no result: a tag to verify is answered by result (valid)"},
        // Elsewhere "invalid" does not make a test a tag: its mac is judged.
        {one_test("uniform", "{\"tcId\": 1, " + key + ", \"mac\": \"" + wrong + "\", \"result\": \"invalid\"}"),
         "tcId 1: mac is " + wrong + ", expected " + z},
        {one_test("uniform", "{\"tcId\": 1, " + key + ", \"mac\": \"" + wrong + "\", \"mac\": \"" + z + "\"}"),
         "tcId 1: mac is given twice"},
        {one_test("uniform", "{\"tcId\": 1, " + key + ", \"mac\": \"" + z + "\", \"X0\": \"00000000\"}"),
         "tcId 1: no member of a test is named X0"},
        {one_test("uniform", "\"a test\""), "group 1, test 1: not an object but \"a test\""},
        {one_test("uniform", "[1]"), "group 1, test 1: not an object but an array"},
        {"{\"testGroups\": [\"uniform\", {\"type\": \"uniform\", \"tests\": [{\"tcId\": 1, " + key + ", \"mac\": \"" +
             z + "\"}]}]}",
         "The group 1 is not an object but \"uniform\"."},
        {"{\"testGroups\": [{\"type\": \"uniform\", \"tests\": {}}, {\"tests\": [{\"tcId\": 1, " + key +
             ", \"mac\": \"" + z + "\"}]}]}",
         "The group 1's tests is not an array but an object."},
        {one_test("uniform", "{\"tcId\": 1, " + key + ", \"mac\": \"" + z + "\"}", ", \"numberOfTests\": 1210"),
         "numberOfTests is 1210 but the file holds 1 test."},
        {one_test("chain", "{\"tcId\": 91000001, " + key + ", \"mac\": \"" + z + "\"}"),
         "tcId 91000001: no links: a test of the chain gives its links"},
        // Whole numbers past 2^64 - 1 are shown as integers.
        {one_test("chain",
                  "{\"tcId\": 91000001, " + key + ", \"links\": 18446744073709551616, \"mac\": \"" + z + "\"}"),
         "tcId 91000001: links 18446744073709551616 is not a number of computations from 1 to 134217728"},
        {one_test("uniform", "{\"tcId\": 18446744073709551616, " + key + "}"),
         "group 1, test 1: tcId 18446744073709551616 is not a whole number from 0 to 2^64 - 1"},
        {"[{\"tcId\": 1}]", "The file is a JSON array; a file of tests is an object with testGroups[].tests[]."},
        {one_test("uniform", "{\"tcId\": 1, " + key + ", \"mac\": \"" + z + "\"}", ", \"header\": \"made by\""),
         "The file's header is not an array of strings."},
        {"{\"testGroups\": [{\"type\": \"uniform\", \"comment\": [1], \"tests\": [{\"tcId\": 1, " + key +
             ", \"mac\": \"" + z + "\"}]}]}",
         "The group 1's comment is not a string."},  // Past the values kept to be shown, a member is still judged
                                                     // whole.
        {one_test("uniform", "{\"tcId\": 1, " + key + ", \"mac\": \"" + z + "\", \"flags\": " + many_a + "}"),
         "tcId 1: flags " + records::quoted(many_a) + " is not an array of names"},
        {one_test("uniform", "{\"tcId\": 1, " + key + ", \"mac\": \"" + z + "\"}", ", \"header\": " + many_a),
         "The file's header is not an array of strings."},
    };
    for (const Case& c : cases) {
        const CheckOutcome o = check_vectors(c.text, authenticate_with_core);
        EXPECT_FALSE(o.all_held) << c.text << "\n" << o.report;
        EXPECT_NE(o.report.find(c.report + "\n"), std::string::npos) << c.text << "\n" << o.report;
    }
}

TEST(Check, AByteOrderMarkIsPassedOverInEitherForm)
{
    GenerateOptions o = small(Format::json);
    o.count = 5;
    const std::string bom = "\xEF\xBB\xBF";
    for (const Format form : {Format::json, Format::vec}) {
        o.format = form;
        const std::string text = generated(o);
        const CheckOutcome plain = check_vectors(text, authenticate_with_core);
        const CheckOutcome marked = check_vectors(bom + text, authenticate_with_core);
        EXPECT_TRUE(marked.all_held) << marked.report;
        EXPECT_EQ(marked.report, plain.report);
    }
    // The start of a mark and no more is the file's own bytes, none of them lost.
    const CheckOutcome partial = check_vectors("\xEF\xBB\nJ = 1\nK = 2\nM1 = 3\nZ = 4\n", authenticate_with_core);
    EXPECT_EQ(partial.report.rfind("line 1: vector 1: not a field NAME = VALUE: \\xEF\\xBB\n", 0), 0u)
        << partial.report;
}

TEST(Check, FirstListsOneDifferingValueAVectorAndCountsTheRest)
{
    GenerateOptions o = small(Format::vec);
    o.count = 2;
    o.detail = Detail::every_block;
    std::string text = generated(o);
    // A J changed makes every value of vector 1 differ from those given.
    const std::size_t at = text.find("\nJ = ") + 5;
    text[at] = text[at] == '0' ? '1' : '0';
    const CheckOutcome every = check_vectors(text, authenticate_with_core);
    CheckSettings settings;
    settings.first_only = true;
    const CheckOutcome first = check_vectors(text, authenticate_with_core, settings);
    const auto every_lines = testsupport::lines_of(every.report);
    const auto first_lines = testsupport::lines_of(first.report);
    ASSERT_GE(every_lines.size(), 3u);
    ASSERT_EQ(first_lines.size(), 3u) << first.report;
    EXPECT_EQ(first_lines[0], every_lines[0]);
    EXPECT_EQ(first_lines[1], every_lines.back());  // the same summary
    EXPECT_EQ(first_lines[2], "--first: the first value that differs listed for each vector; " +
                                  std::to_string(every_lines.size() - 2) + " more values differ unlisted.");
}

// The key schedule kept by J alone, or by K alone, as a fast implementation
// might cache it: the prelude's words of the first key seen with that half.
class CachedSchedule {
public:
    explicit CachedSchedule(bool by_j) : by_j_(by_j) {}
    Authentication operator()(const Message& m)
    {
        const Word half = by_j_ ? m.j : m.k;
        auto [it, fresh] = cache_.try_emplace(half, m);
        Message keyed = m;
        keyed.j = it->second.j;
        keyed.k = it->second.k;
        return authenticate_with_core(keyed);
    }

private:
    bool by_j_;
    std::map<Word, Message> cache_;
};

TEST(StateGroup, AKeyScheduleCachedOnJOrOnKFailsItsTests)
{
    const Json file = Json::parse(generated(small(Format::json)));
    for (const bool by_j : {true, false}) {
        SCOPED_TRACE(by_j ? "cached on J" : "cached on K");
        CachedSchedule cached(by_j);
        std::size_t failed = 0, others_failed = 0;
        for (const Json& group : file["testGroups"])
            for (const Json& t : group["tests"]) {
                if (t.contains("links")) continue;
                Message m;
                m.j = static_cast<Word>(std::stoul(t["j"].get<std::string>(), nullptr, 16));
                m.k = static_cast<Word>(std::stoul(t["k"].get<std::string>(), nullptr, 16));
                for (const Json& w : t["msg"])
                    m.blocks.push_back(static_cast<Word>(std::stoul(w.get<std::string>(), nullptr, 16)));
                const bool wrong = cached(m).z != authenticate_with_core(m).z;
                (group["type"] == "state" ? failed : others_failed) += wrong;
            }
        // Only the tests of kept state share a half of the key.
        EXPECT_EQ(others_failed, 0u);
        EXPECT_GE(failed, 1u);
    }
}

// The same cache as a plain function, for generate: a response written by
// an implementation that keeps the key schedule by one half of the key.
bool cache_by_j = true;
std::map<Word, Message> schedule_cache;

Authentication cached_schedule(const Message& m)
{
    auto [it, fresh] = schedule_cache.try_emplace(cache_by_j ? m.j : m.k, m);
    Message keyed = m;
    keyed.j = it->second.j;
    keyed.k = it->second.k;
    return authenticate_with_core(keyed);
}

TEST(StateGroup, AResponseFromAKeyScheduleCachedOnJOrOnKFailsItsKeptStateInEitherForm)
{
    for (const Format format : {Format::vec, Format::json}) {
        const std::string vectors = generated(small(format));
        for (const bool by_j : {true, false}) {
            SCOPED_TRACE(std::string(format == Format::vec ? "records, " : "JSON, ") +
                         (by_j ? "cached on J" : "cached on K"));
            cache_by_j = by_j;
            schedule_cache.clear();
            const Generated response = generate_vectors(small(format), cached_schedule, cached_schedule);
            ASSERT_FALSE(response.disagreement);
            const Judged j = judged(response.text, vectors);
            EXPECT_FALSE(j.outcome.all_held);
            EXPECT_GE(j.of(Verdict::failed), 1u) << j.outcome.report;
            // Each failure is a test of kept state; every other test passed.
            for (const TestVerdict& v : j.verdicts) {
                if (v.verdict == Verdict::passed) continue;
                EXPECT_EQ(v.verdict, Verdict::failed) << v.what;
                ASSERT_TRUE(v.tc_id);
                EXPECT_EQ(*v.tc_id / 1000000, state_place) << *v.tc_id << ": " << v.what;
            }
        }
    }
}

}  // namespace

#include "vectors/json_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <set>
#include <streambuf>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "records/quoted_text.h"
#include "vectors/fields.h"
#include "vectors/hex_word.h"
#include "vectors/record_writer.h"
#include "vectors/test_case.h"
#include "vectors/vector_record.h"

namespace vectors {

namespace {

using Json = nlohmann::json;

// The bytes of the input through a buffer of its own, counted since the
// last test, so that one test's text is bounded however the file is made;
// and each string and number bounded as it streams, since the parser holds
// a token whole (twice) before it is seen: the bytes are followed only as
// far as to tell where a string or a run of a number's characters starts.
class CountedInput final : public std::streambuf {
public:
    struct TooLong {};
    struct TokenTooLong {
        std::size_t from;  // its first byte, from 0
    };
    explicit CountedInput(std::streambuf& source) : source_(source) {}
    void test_done() { since_test_ = 0; }
    std::size_t total() const { return total_; }

protected:
    int_type underflow() override
    {
        if (since_test_ > max_json_test_bytes) throw TooLong{};
        const std::streamsize n = source_.sgetn(buffer_, sizeof buffer_);
        if (n <= 0) return traits_type::eof();
        follow_tokens(static_cast<std::size_t>(n));
        since_test_ += static_cast<std::size_t>(n);
        total_ += static_cast<std::size_t>(n);
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    void follow_tokens(std::size_t n)
    {
        std::size_t i = 0;
        while (i < n) {
            if (state_ == State::string) {
                // To the next quote or backslash at once: a string is most of a file.
                std::size_t j = i;
                while (j < n && buffer_[j] != '"' && buffer_[j] != '\\') ++j;
                token_ += j - i;
                if (token_ > max_json_token_bytes) throw TokenTooLong{token_from_};
                if (j == n) return;
                state_ = buffer_[j] == '"' ? State::outside : State::escape;
                if (state_ == State::outside) token_ = 0;
                else ++token_;
                i = j + 1;
                continue;
            }
            const char c = buffer_[i];
            if (state_ == State::escape) {
                state_ = State::string;
                ++token_;
            } else if (c == '"') {
                state_ = State::string;
                token_ = 1;
                token_from_ = total_ + i;
            } else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E') {
                // a number's characters (and those of true, false and null, which are short)
                if (token_++ == 0) token_from_ = total_ + i;
                if (token_ > max_json_token_bytes) throw TokenTooLong{token_from_};
            } else {
                token_ = 0;
            }
            ++i;
        }
    }

    enum class State { outside, string, escape };
    std::streambuf& source_;
    char buffer_[1 << 16];
    std::size_t since_test_ = 0, total_ = 0;
    State state_ = State::outside;
    std::size_t token_ = 0, token_from_ = 0;  // the bytes of the string or number being read
};

std::optional<Word> json_word(const Json& value)
{
    if (!value.is_string()) return std::nullopt;
    return hex_word(value.get_ref<const std::string&>());
}

std::string shown(const Json& value)
{
    // A whole number past 2^64 - 1 is read as a double: it is shown whole.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e30) {
            char text[64];
            std::snprintf(text, sizeof text, "%.0f", d);
            return records::quoted(text);
        }
    }
    return records::quoted(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The members that the schema gives a file, a group, a test and a step.
bool is_one_of(std::string_view key, std::initializer_list<std::string_view> names)
{
    for (const std::string_view n : names)
        if (key == n) return true;
    return false;
}
bool is_file_member(std::string_view key)
{
    return is_one_of(key,
                     {"schema", "algorithm", "generatorVersion", "numberOfTests", "header", "notes", "testGroups"});
}
bool is_group_member(std::string_view key) { return is_one_of(key, {"type", "comment", "tests"}); }
bool is_test_member(std::string_view key)
{
    return is_one_of(key, {"tcId", "comment", "flags", "j",  "k",  "msg", "links", "x0", "y0", "v0",  "w",
                           "s",    "t",       "steps", "xn", "yn", "xS",  "yS",    "xT", "yT", "mac", "result"});
}

const std::string group_type_of_tags = group_type(case_kinds, tags_place);

// The longest chain a test may ask for, in steps (links times blocks).
constexpr std::size_t max_chain_steps = std::size_t{1} << 27;

struct Tally {
    std::size_t tests = 0, failed = 0, malformed = 0;
};

// A step's values as a test gives them.
struct GivenStep {
    std::optional<Json> v, x, y;
};

// The long members of a test, msg and steps, taken as they are parsed, so
// that a long message is held as words and not as a tree of JSON values.
struct LongMembers {
    bool msg_given = false, steps_given = false;
    std::vector<Word> msg;
    std::vector<GivenStep> steps;
    std::string problem;  // the first element that is not what it must be

    void note(std::string what)
    {
        if (problem.empty()) problem = std::move(what);
    }
};

// One test: "" when it passes, else the line of its fault (without the tcId).
class TestJudge {
public:
    // `verifying`: the test gives a tag to verify, its answer the result.
    // `chained`: the test is of the chain, and gives links.
    TestJudge(const Json& test, const LongMembers& long_members, Authenticator authenticate, bool verifying,
              bool chained)
        : test_(test), long_(long_members), authenticate_(authenticate), verifying_(verifying), chained_(chained)
    {
    }

    // After read_inputs found no problem: "" when the test passes, else its fault.
    std::string judge()
    {
        if (links_ != 0) return judge_chain();
        const Authentication a = authenticate_(message_);
        const std::size_t n = a.after_block.size();
        // The values in the order the algorithm computes them.
        const std::pair<const char*, Word> prelude[] = {{"x0", a.x0}, {"y0", a.y0}, {"v0", a.v0},
                                                        {"w", a.w},   {"s", a.s},   {"t", a.t}};
        for (const auto& [key, want] : prelude)
            if (auto d = differs(test_, key, want, upper(key))) return *d;
        if (long_.steps_given) {
            if (long_.steps.size() != n) return "steps is not an array of " + std::to_string(n) + " steps";
            for (std::size_t i = 0; i < n; ++i) {
                const BlockValues& b = a.after_block[i];
                const GivenStep& given = long_.steps[i];
                const std::pair<const std::optional<Json>*, Word> values[] = {
                    {&given.v, b.v}, {&given.x, b.x}, {&given.y, b.y}};
                for (std::size_t letter = 0; letter < 3; ++letter)
                    if (auto d =
                            differs(*values[letter].first, values[letter].second, block_field("VXY"[letter], i + 1)))
                        return *d;
            }
        }
        const std::pair<const char*, Word> last[] = {{"xn", a.after_block.back().x},
                                                     {"yn", a.after_block.back().y},
                                                     {"xS", a.x_s},
                                                     {"yS", a.y_s},
                                                     {"xT", a.x_t},
                                                     {"yT", a.y_t}};
        for (const auto& [key, want] : last) {
            const std::string name =
                key[1] == 'n' ? block_field(upper(key)[0], n) : upper(key).substr(0, 1) + "_" + key[1];
            if (auto d = differs(test_, key, want, name)) return *d;
        }
        return judge_mac(a.z);
    }

private:
    static std::string upper(std::string_view key)
    {
        std::string s(key);
        for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        return s;
    }

    void read_message()
    {
        auto word_of = [this](const char* key) -> Word {
            const auto it = test_.find(key);
            if (it == test_.end()) problem_ = problem_.empty() ? std::string("no ") + key : problem_;
            else if (const auto w = json_word(*it)) return *w;
            else if (problem_.empty()) problem_ = std::string(key) + " " + shown(*it) + " is not a word";
            return 0;
        };
        message_.j = word_of("j");
        message_.k = word_of("k");
        if (!problem_.empty()) return;
        if (!long_.problem.empty()) {
            problem_ = long_.problem;
            return;
        }
        if (!long_.msg_given || long_.msg.empty()) {
            problem_ = "msg is not an array of 1 to " + std::to_string(max_checked_blocks) + " words";
            return;
        }
        message_.blocks = long_.msg;
        if (const auto links = test_.find("links"); links != test_.end()) {
            if (!links->is_number_unsigned() || links->get<std::size_t>() == 0 ||
                links->get<std::size_t>() > max_chain_steps / message_.blocks.size())
                problem_ = "links " + shown(*links) + " is not a number of computations from 1 to " +
                           std::to_string(max_chain_steps / message_.blocks.size());
            else links_ = links->get<std::size_t>();
        }
    }

    // The line of a value given that differs; nothing when it is absent or the same.
    std::optional<std::string> differs(const Json& object, const char* key, Word want, const std::string& name)
    {
        const auto it = object.find(key);
        if (it == object.end()) return std::nullopt;
        return differs(std::optional<Json>(*it), want, name);
    }

    std::optional<std::string> differs(const std::optional<Json>& value, Word want, const std::string& name)
    {
        if (!value) return std::nullopt;
        const auto given = json_word(*value);
        if (!given) return name + " " + shown(*value) + " is not a word";
        ++values_;
        if (*given == want) return std::nullopt;
        return fail(name, hex8(want), hex8(*given));
    }

    std::string judge_chain()
    {
        const Word want = chained_mac(message_, links_, authenticate_);
        if (auto d = differs(test_, "mac", want, "mac (after " + std::to_string(links_) + " links)")) return *d;
        if (test_.find("mac") == test_.end()) return "no mac";
        return result_against(true);
    }

public:
    // Reads the key, the message and links; a problem keeps the test from being judged.
    const std::string& read_inputs()
    {
        read_message();
        if (problem_.empty() && chained_ && links_ == 0) problem_ = "no links: a test of the chain gives its links";
        return problem_;
    }

private:
    // A tag to verify (the group of tags: "result" answers whether "mac" is
    // the message's authenticator) or an authenticator to compute.
    std::string judge_mac(Word z)
    {
        const auto mac = test_.find("mac");
        if (mac == test_.end()) {
            if (verifying_) return "no mac, the tag to verify";
            return values_ == 0 ? "no mac, and no value to judge" : result_against(true);
        }
        const auto given = json_word(*mac);
        if (!given) return "mac " + shown(*mac) + " is not a word";
        ++values_;
        if (!verifying_) {
            if (*given != z) return fail("mac", hex8(z), hex8(*given));
            return result_against(true);
        }
        if (test_.find("result") == test_.end()) {
            // An answer that never verifies the tag fails, as a wrong result does.
            failure_ = Failure{"result", *given == z ? "valid" : "invalid", ""};
            return "no result: a tag to verify is answered by result (" + failure_->expected + ")";
        }
        return result_against(*given == z);
    }

    // The result given, if any, against the one expected; outside the group
    // of tags every test is valid.
    std::string result_against(bool valid)
    {
        const auto result = test_.find("result");
        if (result == test_.end()) return "";
        if (*result != "valid" && *result != "invalid")
            return "result " + shown(*result) + " is not valid or invalid";
        const std::string want = valid ? "valid" : "invalid";
        if (*result == want) return "";
        return fail("result", want, result->get<std::string>());
    }

    std::string fail(const std::string& name, const std::string& want, const std::string& given)
    {
        failure_ = Failure{name, want, given};
        return name + " is " + given + ", expected " + want;
    }

public:
    struct Failure {
        std::string field, expected, given;
    };
    // The first value that differs, when the test failed on one.
    const std::optional<Failure>& failure() const { return failure_; }
    const Message& message() const { return message_; }
    std::size_t links() const { return links_; }

private:
    std::optional<Failure> failure_;
    const Json& test_;
    const LongMembers& long_;
    Authenticator authenticate_;
    bool verifying_, chained_;
    Message message_;
    std::size_t links_ = 0;
    std::size_t values_ = 0;
    std::string problem_;
};

std::string counted(std::size_t n, std::string_view one, std::string_view many)
{
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

CheckEnd check_json_stream(std::istream& in, Authenticator authenticate, const ReportSink& report,
                           const CheckProgress& progress, const CheckSettings& settings, std::size_t bytes_before)
{
    CountedInput counted_input(*in.rdbuf());
    std::istream input(&counted_input);
    WorkBudget budget;
    struct OverBudget {
        std::string line;
    };
    struct TooDeep {};
    Tally tally;
    VerdictCounts counts;
    std::size_t problems = 0;  // of the file's shape: its members and groups
    auto problem = [&](const std::string& line) {
        ++problems;
        report(line + "\n");
    };
    auto give = [&](const TestVerdict& v) {
        counts.add(v.verdict);
        if (settings.verdict) settings.verdict(v);
    };
    bool grouped = false;  // a test was found in testGroups[].tests[]
    // Where the parse is: the file's member, the group and its member, the test.
    std::string top_key, group_key;
    std::set<std::string> top_keys, group_keys, test_keys, step_keys;
    bool in_groups = false, in_group = false, in_tests = false, in_test = false, group_has_tests = false;
    std::size_t group_number = 0, test_in_group = 0;
    std::string test_problem;  // a duplicate or unknown member of the test
    bool root_is_array = false;
    // An element of the file's header or a test's flags that is not a
    // string: only their first elements are kept.
    bool header_not_strings = false, flags_not_strings = false;
    // The type of the group being read, when its "type" comes before its tests.
    std::string group_type;
    LongMembers long_members;
    std::string member;  // the key of the test's member being read
    enum class Member { other, msg, steps, flags } member_is = Member::other;  // told once, at its key
    std::string step_key;  // the key of the step's member being read
    GivenStep step;
    using Event = Json::parse_event_t;
    const std::string group_name = "group ";
    auto where = [&] { return group_name + std::to_string(group_number); };
    // A test that is not an object: reported and counted, never skipped.
    auto not_a_test = [&](const std::string& what) {
        ++tally.tests;
        ++tally.malformed;
        ++test_in_group;
        report(where() + ", test " + std::to_string(test_in_group) + ": " + what + "\n");
        TestVerdict v;
        v.verdict = Verdict::malformed;
        v.what = what;
        give(v);
    };
    // The elements of msg and steps: taken into long_members and left out of the tree.
    auto long_member = [&](int depth, Event event, Json& parsed) {
        const bool in_msg = member_is == Member::msg;
        // The element's place, made only for a problem: a message's words are read by the million.
        auto at = [&] {
            return member + "[" + std::to_string(in_msg ? long_members.msg.size() : long_members.steps.size()) + "]";
        };
        if (depth == 6 && in_msg) {
            if (event == Event::value && long_members.msg.size() < max_checked_blocks)
                if (const auto w = json_word(parsed)) {
                    long_members.msg.push_back(*w);
                    return false;
                }
            if (!long_members.problem.empty()) return false;  // only the first problem is kept
            if (event != Event::value) long_members.note(at() + " is not a word");
            else if (long_members.msg.size() == max_checked_blocks)
                long_members.note("msg holds more than " + std::to_string(max_checked_blocks) + " words");
            else long_members.note(at() + " " + shown(parsed) + " is not a word");
            return false;
        }
        if (depth == 6 && event == Event::object_start) {
            step = GivenStep{};
            step_keys.clear();
            return true;
        }
        if (depth == 6 && event == Event::object_end) {
            if (long_members.steps.size() < max_checked_blocks) long_members.steps.push_back(step);
            else long_members.note("steps holds more than " + std::to_string(max_checked_blocks) + " steps");
            return false;
        }
        if (depth == 6) {
            long_members.note(at() + " is not an object");
            return false;
        }
        if (depth > 7) return false;
        if (event == Event::key) {
            step_key = parsed.is_string() ? parsed.get<std::string>() : "";
            const bool known = step_key == "v" || step_key == "x" || step_key == "y";
            const bool fresh = (!known && step_keys.size() >= 1024 && step_keys.count(step_key) == 0) ||
                               step_keys.insert(step_key).second;
            if (!fresh) long_members.note(at() + "." + step_key + " is given twice");
            else if (step_key != "v" && step_key != "x" && step_key != "y")
                long_members.note(at() + " has no member named " + records::quoted(step_key) + " (v, x, y)");
            return true;
        }
        if (event != Event::value) long_members.note(at() + "." + step_key + " is not a word");
        else if (step_key == "v") step.v = parsed;
        else if (step_key == "x") step.x = parsed;
        else if (step_key == "y") step.y = parsed;
        return false;
    };
    auto judge_test = [&](Json& parsed) {
        counted_input.test_done();
        grouped = true;
        ++tally.tests;
        ++test_in_group;
        if (progress && tally.tests % 1000 == 0) progress(tally.tests);
        TestVerdict verdict;
        auto malformed = [&](const std::string& name, const std::string& what) {
            // Answered, though not of the schema's shape: not also missing.
            if (settings.against && verdict.tc_id)
                if (const auto it = settings.against->tests.find(*verdict.tc_id); it != settings.against->tests.end())
                    it->second.answered = true;
            ++tally.malformed;
            report(name + ": " + what + "\n");
            verdict.verdict = Verdict::malformed;
            verdict.what = what;
            give(verdict);
        };
        const auto id = parsed.find("tcId");
        if (id == parsed.end() || !id->is_number_unsigned()) {
            malformed(where() + ", test " + std::to_string(test_in_group),
                      id == parsed.end() ? "no tcId"
                                         : "tcId " + shown(*id) + " is not a whole number from 0 to 2^64 - 1");
            return;
        }
        const std::uint64_t tc_id = id->get<std::uint64_t>();
        verdict.tc_id = tc_id;
        const std::string name = "tcId " + std::to_string(tc_id);
        if (!test_problem.empty()) {
            malformed(name, test_problem);
            return;
        }
        // A group's type may follow its tests (a writer that sorts keys): the
        // test id then tells the group.
        const std::uint64_t place = tc_id / 1000000;
        const bool verifying = group_type.empty() ? place == tags_place : group_type == group_type_of_tags;
        const bool chained = group_type.empty() ? place == chain_place : group_type == "chain";
        if (const auto c = parsed.find("comment"); c != parsed.end() && !c->is_string()) {
            malformed(name, "comment " + shown(*c) + " is not a string");
            return;
        }
        if (const auto f = parsed.find("flags"); f != parsed.end()) {
            bool strings = f->is_array() && !flags_not_strings;  // only its first elements are kept
            if (strings)
                for (const Json& e : *f) strings = strings && e.is_string();
            if (!strings) {
                malformed(name, "flags " + shown(*f) + " is not an array of names");
                return;
            }
        }
        TestJudge judge(parsed, long_members, authenticate, verifying, chained);
        if (const std::string& fault = judge.read_inputs(); !fault.empty()) {
            malformed(name, fault);
            return;
        }
        if (settings.against) {
            std::optional<Word> tag;
            if (verifying)
                if (const auto mac = parsed.find("mac"); mac != parsed.end()) tag = json_word(*mac);
            if (auto v = match_asked(*settings.against, tc_id, judge.message(), judge.links(), tag)) {
                report(name + ": " + v->what + "\n");
                give(*v);
                return;
            }
        }
        if (const std::size_t blocks = judge.message().blocks.size(), links = std::max<std::size_t>(judge.links(), 1);
            !budget.take(WorkBudget::work_of(blocks, links), counted_input.total())) {
            --tally.tests;  // refused, not judged
            throw OverBudget{name + ": its " + WorkBudget::refusal(blocks, links)};
        }
        const std::string fault = judge.judge();
        if (fault.empty()) {
            give(verdict);
            return;
        }
        if (!judge.failure()) {
            malformed(name, fault);
            return;
        }
        ++tally.failed;
        report(name + ": " + fault + "\n");
        verdict.verdict = Verdict::failed;
        verdict.field = judge.failure()->field;
        verdict.expected = judge.failure()->expected;
        verdict.given = judge.failure()->given;
        verdict.what = fault;
        give(verdict);
    };
    // Whether a key is new to its object. The names of no member are kept up
    // to a number, so that a file of endless names is not kept whole.
    auto first_time = [](std::set<std::string>& seen, const std::string& key, bool known) {
        constexpr std::size_t unknown_names_kept = 1024;
        if (!known && seen.size() >= unknown_names_kept && seen.count(key) == 0) return true;
        return seen.insert(key).second;
    };
    // The values kept of the member being read (of the file or of a test),
    // up to kept_member_values; an end of an array or object is always taken.
    std::size_t member_values = 0;
    auto keep_value = [&](Event event) {
        if (event == Event::array_end || event == Event::object_end) return true;
        return ++member_values <= kept_member_values;
    };
    auto on_event = [&](int depth, Event event, Json& parsed) {
        if ((event == Event::array_start || event == Event::object_start) && depth >= max_json_depth) throw TooDeep{};
        if (depth == 0 && event == Event::array_start) root_is_array = true;
        if (root_is_array && depth >= 1) return false;  // nothing of it is read
        if (in_test && depth >= 5) {
            if (depth == 5 && event == Event::key) {
                member = parsed.is_string() ? parsed.get<std::string>() : "";
                const bool known = is_test_member(member);
                if (!first_time(test_keys, member, known)) {
                    if (test_problem.empty()) test_problem = records::quoted(member) + " is given twice";
                } else if (!known) {
                    if (test_problem.empty())
                        test_problem = "no member of a test is named " + records::quoted(member);
                }
                member_is = member == "msg"     ? Member::msg
                            : member == "steps" ? Member::steps
                            : member == "flags" ? Member::flags
                                                : Member::other;
                if (member_is == Member::msg) long_members.msg_given = true;
                if (member_is == Member::steps) long_members.steps_given = true;
                member_values = 0;
                return known;  // a member of no test is passed over
            }
            if (depth >= 6 && (member_is == Member::msg || member_is == Member::steps))
                return long_member(depth, event, parsed);
            if (depth == 6 && member_is == Member::flags && event != Event::array_end && event != Event::object_end &&
                !(event == Event::value && parsed.is_string()))
                flags_not_strings = true;
            return depth == 5 || keep_value(event);
        }
        if (depth >= 2 && !in_groups) {
            // Within a member of the file other than the groups: its first values kept to be shown.
            if (depth == 2 && top_key == "header" && event != Event::array_end && event != Event::object_end &&
                !(event == Event::value && parsed.is_string()))
                header_not_strings = true;
            return keep_value(event);
        }
        switch (depth) {
        case 1:
            if (event == Event::key) {
                top_key = parsed.is_string() ? parsed.get<std::string>() : "";
                member_values = 0;
                const bool known = is_file_member(top_key);
                if (!first_time(top_keys, top_key, known))
                    problem("The file gives " + records::quoted(top_key) + " twice.");
                else if (!is_file_member(top_key))
                    problem("The file has a member " + records::quoted(top_key) + " that no file of tests has.");
                return known;  // a member of no file is passed over
            } else if (top_key == "testGroups") {
                if (event == Event::array_start) in_groups = true;
                else if (event == Event::array_end) in_groups = false;
                else if (event != Event::object_end) problem("testGroups is not an array of groups.");
            }
            return true;
        case 2:
            if (!in_groups) return true;
            if (event == Event::object_start) {
                ++group_number;
                group_keys.clear();
                group_type.clear();
                in_group = true;
                group_has_tests = false;
                test_in_group = 0;
            } else if (event == Event::object_end) {
                if (in_group && !group_has_tests) problem("The " + where() + " has no tests.");
                in_group = false;
                return false;  // its tests are judged; the group is not kept
            } else if (event == Event::value || event == Event::array_start) {
                ++group_number;
                in_group = false;
                problem("The " + where() + " is not an object but " +
                        (event == Event::value ? shown(parsed) : std::string("an array")) + ".");
                return false;
            }
            return true;
        case 3:
            if (!in_group) return true;
            if (event == Event::key) {
                group_key = parsed.is_string() ? parsed.get<std::string>() : "";
                if (!first_time(group_keys, group_key, is_group_member(group_key)))
                    problem("The " + where() + " gives " + records::quoted(group_key) + " twice.");
                else if (!is_group_member(group_key))
                    problem("The " + where() + " has a member " + records::quoted(group_key) +
                            " that no group has (type, comment, tests).");
                // The group is not kept: of its members only the tests are
                // (each judged and let go), the others seen as they stream.
                return group_key == "tests";
            } else if (group_key == "type" && event == Event::value) {
                if (parsed.is_string()) group_type = parsed.get<std::string>();
                else problem("The " + where() + "'s type " + shown(parsed) + " is not a string.");
            } else if (group_key == "comment" && event != Event::key &&
                       !(event == Event::value && parsed.is_string())) {
                problem("The " + where() + "'s comment is not a string.");
                return false;
            } else if (group_key == "tests") {
                if (event == Event::array_start) {
                    in_tests = group_has_tests = true;
                } else if (event == Event::array_end) {
                    in_tests = false;
                } else if (event == Event::value || event == Event::object_start) {
                    group_has_tests = true;
                    problem("The " + where() + "'s tests is not an array but " +
                            (event == Event::value ? shown(parsed) : std::string("an object")) + ".");
                    return false;
                }
            }
            return true;
        case 4:
            if (!in_tests) return true;
            if (event == Event::object_start) {
                in_test = true;
                long_members = LongMembers{};
                member.clear();
                test_keys.clear();
                flags_not_strings = false;
                test_problem.clear();
                return true;
            }
            if (event == Event::object_end) {
                in_test = false;
                judge_test(parsed);
                return false;  // the test is judged; nothing of it is kept
            }
            if (event == Event::value) {
                not_a_test("not an object but " + shown(parsed));
                return false;
            }
            if (event == Event::array_start) {
                not_a_test("not an object but an array");
                return false;
            }
            return true;
        default: return true;
        }
    };
    std::string ending;
    bool unreadable = false;
    try {
        const Json root = Json::parse(input, on_event);
        unreadable = true;
        if (root.is_array())
            ending = "The file is a JSON array; a file of tests is an object with testGroups[].tests[].\n";
        else if (!root.is_object() || !root.contains("testGroups") || (!grouped && tally.tests == 0))
            ending = "The file is JSON but holds no testGroups[].tests[] of tests to judge.\n";
        else if (root.contains("algorithm") && root["algorithm"] != "MAA")
            ending = "The file's algorithm is " + shown(root["algorithm"]) + ", not \"MAA\".\n";
        else unreadable = false;
        // The file's other members, each of its type.
        const struct {
            const char* name;
            bool (*is)(const Json&);
            const char* what;
        } members[] = {
            {"schema", [](const Json& j) { return j.is_string(); }, "a string"},
            {"generatorVersion", [](const Json& j) { return j.is_number_unsigned(); }, "a whole number"},
            {"header", [](const Json& j) { return j.is_array(); }, "an array of strings"},
            {"notes", [](const Json& j) { return j.is_object(); }, "an object"},
        };
        if (!unreadable)
            for (const auto& m : members)
                if (const auto it = root.find(m.name);
                    it != root.end() && (!m.is(*it) || (it.key() == "header" && header_not_strings)))
                    problem(std::string("The file's ") + m.name + " is not " + m.what + ".");
        if (!unreadable)
            if (const auto n = root.find("numberOfTests");
                n != root.end() && (!n->is_number_unsigned() || n->get<std::uint64_t>() != tally.tests))
                problem("numberOfTests is " + shown(*n) + " but the file holds " +
                        counted(tally.tests, "test", "tests") + ".");
    } catch (const Json::parse_error& e) {
        unreadable = true;
        // The parser's own words whole; the file's text it quotes, shown as a
        // report shows a file's text. Its byte counts from 1 and may be one
        // past the end: it is kept within the bytes read.
        std::string what = e.what();
        if (const auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        const std::string last_read = "; last read: ";
        if (const auto at = what.find(last_read); at != std::string::npos) {
            std::string text = what.substr(at + last_read.size());
            if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'')
                text = text.substr(1, text.size() - 2);
            what = what.substr(0, at) + last_read + records::quoted(text);
        }
        const std::size_t byte = std::min<std::size_t>(e.byte, counted_input.total()) + bytes_before;
        ending = "Not JSON at byte " + std::to_string(byte) + " of the file: " + what + "\n";
    } catch (const Json::exception& e) {
        unreadable = true;
        // A number beyond what JSON numbers here hold, and the like.
        ending = "Not JSON that can be read: " + records::quoted(e.what()) + "\n";
    } catch (const TooDeep&) {
        unreadable = true;
        ending = "The file nests arrays and objects more than " + std::to_string(max_json_depth) +
                 " deep, which no file of tests does; the check stops there.\n";
    } catch (const CountedInput::TokenTooLong& e) {
        unreadable = true;
        ending = "A string or number longer than " + std::to_string(max_json_token_bytes) + " bytes, from byte " +
                 std::to_string(e.from + 1 + bytes_before) + " of the file; the check stops there.\n";
    } catch (const OverBudget& e) {
        unreadable = true;
        ending = e.line;
    } catch (const CountedInput::TooLong&) {
        unreadable = true;
        ending = "A test longer than " + std::to_string(max_json_test_bytes) + " bytes; the check stops there.\n";
    }
    report(ending);
    const std::size_t passed = tally.tests - tally.failed - tally.malformed;
    if (unreadable) {
        if (tally.tests != 0)
            report("Not all passed: " + std::to_string(passed) + " of " + counted(tally.tests, "test", "tests") +
                   " read passed before it.\n");
        return CheckEnd::unreadable;
    }
    // Without tests asked, the summary says what the file was judged against.
    auto summary = [&](const std::string& line) { report(settings.against ? line : with_own_inputs(line)); };
    bool all = tally.failed == 0 && tally.malformed == 0 && problems == 0 && tally.tests != 0;
    if (tally.failed == 0 && tally.malformed == 0) {
        summary("All " + counted(tally.tests, "test", "tests") + " passed" +
                (problems != 0 ? ", but the file is not of the schema's shape (" +
                                     counted(problems, "problem", "problems") + " above)"
                               : std::string()) +
                ".\n");
    } else {
        std::string line = "Not all passed: " + std::to_string(passed) + " of " +
                           counted(tally.tests, "test", "tests") + " passed, " + std::to_string(tally.failed) +
                           " failed";
        if (tally.malformed != 0)
            line += ", " + counted(tally.malformed, "malformed test", "malformed tests") + " not judged";
        summary(line + ".\n");
    }
    if (settings.against) {
        const bool all_asked = finish_against(*settings.against, counts, report, settings.verdict);
        return all_asked && problems == 0 ? CheckEnd::all_passed : CheckEnd::not_all;
    }
    return all ? CheckEnd::all_passed : CheckEnd::not_all;
}

}  // namespace vectors

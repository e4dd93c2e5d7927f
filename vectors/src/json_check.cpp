#include "vectors/json_check.h"

#include <optional>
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
// last test, so that one test's text is bounded however the file is made.
class CountedInput final : public std::streambuf {
public:
    struct TooLong {};
    explicit CountedInput(std::streambuf& source) : source_(source) {}
    void test_done() { since_test_ = 0; }

protected:
    int_type underflow() override
    {
        if (since_test_ > max_json_test_bytes) throw TooLong{};
        const std::streamsize n = source_.sgetn(buffer_, sizeof buffer_);
        if (n <= 0) return traits_type::eof();
        since_test_ += static_cast<std::size_t>(n);
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::streambuf& source_;
    char buffer_[1 << 16];
    std::size_t since_test_ = 0;
};

std::optional<Word> json_word(const Json& value)
{
    if (!value.is_string()) return std::nullopt;
    return hex_word(value.get_ref<const std::string&>());
}

std::string shown(const Json& value)
{
    return records::quoted(value.dump(-1, ' ', false, Json::error_handler_t::replace));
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
    TestJudge(const Json& test, const LongMembers& long_members, Authenticator authenticate, bool verifying)
        : test_(test), long_(long_members), authenticate_(authenticate), verifying_(verifying)
    {
    }

    std::string judge()
    {
        read_message();
        if (!problem_.empty()) return problem_;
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
        return name + " is " + hex8(*given) + ", expected " + hex8(want);
    }

    std::string judge_chain()
    {
        const Word want = chained_mac(message_, links_, authenticate_);
        if (auto d = differs(test_, "mac", want, "mac (after " + std::to_string(links_) + " links)")) return *d;
        if (test_.find("mac") == test_.end()) return "no mac";
        return result_against(true);
    }

    // A tag to verify ("result" given beside "mac") or an authenticator to compute.
    std::string judge_mac(Word z)
    {
        const auto mac = test_.find("mac");
        const auto result = test_.find("result");
        if (mac == test_.end()) return values_ == 0 ? "no mac, and no value to judge" : "";
        const auto given = json_word(*mac);
        if (!given) return "mac " + shown(*mac) + " is not a word";
        ++values_;
        const bool verifying = verifying_ || (result != test_.end() && *result == "invalid");
        if (!verifying && *given != z) return "mac is " + hex8(*given) + ", expected " + hex8(z);
        return result_against(*given == z);
    }

    std::string result_against(bool valid)
    {
        const auto result = test_.find("result");
        if (result == test_.end()) return "";
        if (*result != "valid" && *result != "invalid")
            return "result " + shown(*result) + " is not valid or invalid";
        const std::string want = valid ? "valid" : "invalid";
        if (*result == want) return "";
        return "result is " + result->get<std::string>() + ", expected " + want;
    }

    const Json& test_;
    const LongMembers& long_;
    Authenticator authenticate_;
    bool verifying_;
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

bool check_json_stream(std::istream& in, Authenticator authenticate, const ReportSink& report,
                       const CheckProgress& progress)
{
    CountedInput counted_input(*in.rdbuf());
    std::istream input(&counted_input);
    Tally tally;
    bool grouped = false;  // a test was found in testGroups[].tests[]
    // The type of the group being read, when its "type" comes before its tests.
    std::string group_type;
    bool type_next = false;
    LongMembers long_members;
    std::string member;    // the key of the test's member being read
    std::string step_key;  // the key of the step's member being read
    GivenStep step;
    using Event = Json::parse_event_t;
    // The elements of msg and steps: taken into long_members and left out of the tree.
    auto long_member = [&](int depth, Event event, Json& parsed) {
        const bool in_msg = member == "msg";
        const std::string at =
            member + "[" + std::to_string(in_msg ? long_members.msg.size() : long_members.steps.size()) + "]";
        if (depth == 6 && in_msg) {
            if (event != Event::value) long_members.note(at + " is not a word");
            else if (long_members.msg.size() == max_checked_blocks)
                long_members.note("msg holds more than " + std::to_string(max_checked_blocks) + " words");
            else if (const auto w = json_word(parsed)) long_members.msg.push_back(*w);
            else long_members.note(at + " " + shown(parsed) + " is not a word");
            return false;
        }
        if (depth == 6 && event == Event::object_start) {
            step = GivenStep{};
            return true;
        }
        if (depth == 6 && event == Event::object_end) {
            if (long_members.steps.size() < max_checked_blocks) long_members.steps.push_back(step);
            else long_members.note("steps holds more than " + std::to_string(max_checked_blocks) + " steps");
            return false;
        }
        if (depth == 6) {
            long_members.note(at + " is not an object");
            return false;
        }
        if (event == Event::key) {
            step_key = parsed.is_string() ? parsed.get<std::string>() : "";
            return true;
        }
        if (event != Event::value) long_members.note(at + "." + step_key + " is not a word");
        else if (step_key == "v") step.v = parsed;
        else if (step_key == "x") step.x = parsed;
        else if (step_key == "y") step.y = parsed;
        return false;
    };
    auto on_event = [&](int depth, Event event, Json& parsed) {
        if (depth == 5 && event == Event::key) {
            member = parsed.is_string() ? parsed.get<std::string>() : "";
            if (member == "msg") long_members.msg_given = true;
            if (member == "steps") long_members.steps_given = true;
        }
        if (depth >= 6 && (member == "msg" || member == "steps")) return long_member(depth, event, parsed);
        if (depth == 2 && event == Json::parse_event_t::object_start) group_type.clear();
        if (depth == 3 && event == Json::parse_event_t::key) type_next = parsed == "type";
        if (depth == 3 && event == Json::parse_event_t::value && type_next && parsed.is_string())
            group_type = parsed.get<std::string>();
        if (depth == 4 && event == Event::object_start) {
            long_members = LongMembers{};
            member.clear();
        }
        if (event != Json::parse_event_t::object_end || depth != 4 || !parsed.is_object()) return true;
        counted_input.test_done();
        grouped = true;
        ++tally.tests;
        if (progress && tally.tests % 1000 == 0) progress(tally.tests);
        const auto id = parsed.find("tcId");
        const std::string name = id != parsed.end() && id->is_number_unsigned()
                                     ? "tcId " + id->dump()
                                     : "test " + std::to_string(tally.tests);
        if (id == parsed.end() || !id->is_number_unsigned()) {
            ++tally.malformed;
            report(name + ": no tcId, or one that is not a whole number\n");
            return false;
        }
        // A group's type may follow its tests (a writer that sorts keys): the
        // test id then tells the group of tags.
        const bool verifying = group_type == group_type_of_tags || id->get<std::uint64_t>() / 1000000 == tags_place;
        TestJudge judge(parsed, long_members, authenticate, verifying);
        const std::string fault = judge.judge();
        if (!fault.empty()) {
            const bool malformed = fault.find(" is not ") != std::string::npos || fault.rfind("no ", 0) == 0;
            ++(malformed ? tally.malformed : tally.failed);
            report(name + ": " + fault + "\n");
        }
        return false;  // the test is judged; nothing of it is kept
    };
    std::string ending;
    try {
        const Json root = Json::parse(input, on_event);
        if (!root.is_object() || !root.contains("testGroups") || !grouped)
            ending = "The file is JSON but holds no testGroups[].tests[] of tests to judge.\n";
        else if (root.contains("algorithm") && root["algorithm"] != "MAA")
            ending = "The file's algorithm is " + shown(root["algorithm"]) + ", not \"MAA\".\n";
    } catch (const Json::parse_error& e) {
        ending = "Not JSON from byte " + std::to_string(e.byte) + " on: " + records::quoted(e.what()) + "\n";
    } catch (const Json::exception& e) {
        // A number beyond what JSON numbers here hold, and the like.
        ending = "Not JSON that can be read: " + records::quoted(e.what()) + "\n";
    } catch (const CountedInput::TooLong&) {
        ending = "A test longer than " + std::to_string(max_json_test_bytes) + " bytes; the check stops there.\n";
    }
    report(ending);
    const std::size_t passed = tally.tests - tally.failed - tally.malformed;
    if (ending.empty() && tally.failed == 0 && tally.malformed == 0) {
        report("All " + counted(tally.tests, "test", "tests") + " passed.\n");
        return tally.tests != 0;
    }
    std::string line = "Not all passed: " + std::to_string(passed) + " of " + counted(tally.tests, "test", "tests") +
                       " passed, " + std::to_string(tally.failed) + " failed";
    if (tally.malformed != 0)
        line += ", " + counted(tally.malformed, "malformed test", "malformed tests") + " not judged";
    report(line + ".\n");
    return false;
}

}  // namespace vectors

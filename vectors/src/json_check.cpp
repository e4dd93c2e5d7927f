#include "vectors/json_check.h"

#include <optional>
#include <streambuf>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "vectors/fields.h"
#include "vectors/quoted_text.h"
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
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() || text.size() > 8) return std::nullopt;
    Word w = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) return std::nullopt;
        w = w * 16 + static_cast<Word>(digit);
    }
    return w;
}

std::string shown(const Json& value)
{
    return vectors::quoted(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The longest chain a test may ask for, in steps (links times blocks).
constexpr std::size_t max_chain_steps = std::size_t{1} << 27;

struct Tally {
    std::size_t tests = 0, failed = 0, malformed = 0;
};

// One test: "" when it passes, else the line of its fault (without the tcId).
class TestJudge {
public:
    TestJudge(const Json& test, Authenticator authenticate) : test_(test), authenticate_(authenticate) {}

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
        if (const auto steps = test_.find("steps"); steps != test_.end()) {
            if (!steps->is_array() || steps->size() != n)
                return "steps is not an array of " + std::to_string(n) + " steps";
            for (std::size_t i = 0; i < n; ++i) {
                const Json& step = (*steps)[i];
                if (!step.is_object()) return "steps[" + std::to_string(i) + "] is not an object";
                const BlockValues& b = a.after_block[i];
                for (const auto& [key, want] : {std::pair{"v", b.v}, std::pair{"x", b.x}, std::pair{"y", b.y}})
                    if (auto d = differs(step, key, want, block_field(upper(key)[0], i + 1))) return *d;
            }
        }
        const std::pair<const char*, Word> last[] = {{"xn", a.after_block.back().x}, {"yn", a.after_block.back().y},
                                                     {"xS", a.x_s}, {"yS", a.y_s}, {"xT", a.x_t}, {"yT", a.y_t}};
        for (const auto& [key, want] : last) {
            const std::string name = key[1] == 'n' ? block_field(upper(key)[0], n) : upper(key).substr(0, 1) + "_" + key[1];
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
        const auto msg = test_.find("msg");
        if (msg == test_.end() || !msg->is_array() || msg->empty() || msg->size() > max_checked_blocks) {
            problem_ = "msg is not an array of 1 to " + std::to_string(max_checked_blocks) + " words";
            return;
        }
        for (std::size_t i = 0; i < msg->size(); ++i) {
            const auto w = json_word((*msg)[i]);
            if (!w) {
                problem_ = "msg[" + std::to_string(i) + "] " + shown((*msg)[i]) + " is not a word";
                return;
            }
            message_.blocks.push_back(*w);
        }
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
        const auto given = json_word(*it);
        if (!given) return name + " " + shown(*it) + " is not a word";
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
        const bool verifying = result != test_.end() && *result == "invalid";
        if (!verifying && *given != z) return "mac is " + hex8(*given) + ", expected " + hex8(z);
        return result_against(*given == z);
    }

    std::string result_against(bool valid)
    {
        const auto result = test_.find("result");
        if (result == test_.end()) return "";
        if (*result != "valid" && *result != "invalid") return "result " + shown(*result) + " is not valid or invalid";
        const std::string want = valid ? "valid" : "invalid";
        if (*result == want) return "";
        return "result is " + result->get<std::string>() + ", expected " + want;
    }

    const Json& test_;
    Authenticator authenticate_;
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
    auto on_event = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (event != Json::parse_event_t::object_end || depth != 4 || !parsed.is_object()) return true;
        counted_input.test_done();
        grouped = true;
        ++tally.tests;
        if (progress && tally.tests % 1000 == 0) progress(tally.tests);
        const auto id = parsed.find("tcId");
        const std::string name =
            id != parsed.end() && id->is_number_unsigned() ? "tcId " + id->dump() : "test " + std::to_string(tally.tests);
        if (id == parsed.end() || !id->is_number_unsigned()) {
            ++tally.malformed;
            report(name + ": no tcId, or one that is not a whole number\n");
            return false;
        }
        TestJudge judge(parsed, authenticate);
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
        ending = "Not JSON from byte " + std::to_string(e.byte) + " on: " + vectors::quoted(e.what()) + "\n";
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
    if (tally.malformed != 0) line += ", " + counted(tally.malformed, "malformed test", "malformed tests") + " not judged";
    report(line + ".\n");
    return false;
}

}  // namespace vectors

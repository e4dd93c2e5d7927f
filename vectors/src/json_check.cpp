#include "vectors/json_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <set>
#include <streambuf>
#include <string>
#include <string_view>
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
        // Held in locals while the buffer is followed: a store to a member
        // would be taken to alias the bytes read.
        const char* const bytes = buffer_;
        State state = state_;
        std::size_t token = token_, from = token_from_;
        std::size_t i = 0;
        while (i < n) {
            if (state == State::string) {
                // To the next quote or backslash at once: a string is most of a file.
                std::size_t j = i;
                while (j < n && bytes[j] != '"' && bytes[j] != '\\') ++j;
                token += j - i;
                if (token > max_json_token_bytes) throw TokenTooLong{from};
                if (j == n) break;
                state = bytes[j] == '"' ? State::outside : State::escape;
                if (state == State::outside) token = 0;
                else ++token;
                i = j + 1;
                continue;
            }
            if (state == State::escape) {
                state = State::string;
                ++token;
                ++i;
                continue;
            }
            // Outside a string, to the next quote: a number's characters
            // (and those of true, false and null, which are short) counted
            // as a run, any other byte ending the run.
            for (; i < n; ++i) {
                const Byte kind = byte_kinds[static_cast<unsigned char>(bytes[i])];
                if (kind == Byte::quote) {
                    state = State::string;
                    token = 1;
                    from = total_ + i;
                    ++i;
                    break;
                }
                if (kind == Byte::of_number) {
                    if (token++ == 0) from = total_ + i;
                    if (token > max_json_token_bytes) throw TokenTooLong{from};
                } else {
                    token = 0;
                }
            }
        }
        state_ = state;
        token_ = token;
        token_from_ = from;
    }

    enum class Byte : unsigned char { other, quote, of_number };
    static constexpr std::array<Byte, 256> byte_kinds = [] {
        std::array<Byte, 256> kinds{};
        for (const char c : std::string_view("0123456789-+.eE"))
            kinds[static_cast<unsigned char>(c)] = Byte::of_number;
        kinds[static_cast<unsigned char>('"')] = Byte::quote;
        return kinds;
    }();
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

using Event = Json::parse_event_t;

// What the parser gives at an event: a key or a string as its text, made a
// JSON value only when it is kept or shown (a message's words are read by
// the million and kept by none); any other value, or a tree built, as it is.
class Parsed {
public:
    explicit Parsed(std::string& text) : text_(&text) {}
    explicit Parsed(Json& value) : value_(&value) {}
    Parsed(const Parsed&) = delete;
    Parsed& operator=(const Parsed&) = delete;

    bool is_string() const { return value_ == nullptr || value_->is_string(); }
    // Its text, when it is a string.
    const std::string& text() const { return value_ == nullptr ? *text_ : value_->get_ref<const std::string&>(); }
    std::optional<Word> word() const
    {
        if (!is_string()) return std::nullopt;
        return hex_word(text());
    }
    const Json& json()
    {
        if (value_ == nullptr) {
            made_ = *text_;
            value_ = &made_;
        }
        return *value_;
    }
    // The value to keep in the tree.
    Json take()
    {
        if (value_ == nullptr) return Json(*text_);
        return std::move(*value_);
    }

private:
    std::string* text_ = nullptr;
    Json* value_ = nullptr;
    Json made_;
};

// The tree of a JSON text built from the parser's events exactly as
// nlohmann's builder with a callback builds it (Json::parse with a
// parser_callback_t): the same events told at the same depths, the same
// values kept and discarded; but a string is made a value only when kept,
// and the callback is called directly.
template <class OnEvent>
class KeptTree {
public:
    KeptTree(Json& root, OnEvent& on_event) : root_(root), on_event_(on_event) { keep_.push_back(true); }

    bool null()
    {
        Json v(nullptr);
        return value(v);
    }
    bool boolean(bool b)
    {
        Json v(b);
        return value(v);
    }
    bool number_integer(Json::number_integer_t n)
    {
        Json v(n);
        return value(v);
    }
    bool number_unsigned(Json::number_unsigned_t n)
    {
        Json v(n);
        return value(v);
    }
    bool number_float(Json::number_float_t d, const std::string& /*text*/)
    {
        Json v(d);
        return value(v);
    }
    bool string(std::string& text)
    {
        if (!keep_.back()) return true;
        Parsed parsed(text);
        if (on_event_(depth(), Event::value, parsed)) put(parsed.take());
        return true;
    }
    bool binary(Json::binary_t& /*bytes*/) { return true; }  // never in JSON text

    bool start_object(std::size_t /*size*/) { return start(Event::object_start, Json::value_t::object); }
    bool start_array(std::size_t /*size*/) { return start(Event::array_start, Json::value_t::array); }

    bool key(std::string& text)
    {
        Parsed parsed(text);
        key_kept_ = on_event_(depth(), Event::key, parsed);
        // The member's place, holding a discarded value until its value is kept.
        if (key_kept_ && refs_.back() != nullptr)
            if (auto* const members = refs_.back()->get_ptr<Json::object_t*>())
                element_ = &((*members)[text] = Json(Json::value_t::discarded));
        return true;
    }

    bool end_object()
    {
        if (refs_.back() != nullptr) {
            Parsed parsed(*refs_.back());
            if (!on_event_(depth() - 1, Event::object_end, parsed)) *refs_.back() = Json(Json::value_t::discarded);
        }
        refs_.pop_back();
        keep_.pop_back();
        // The first discarded value of the enclosing tree taken out of it.
        if (!refs_.empty() && refs_.back() != nullptr && refs_.back()->is_structured()) {
            Json& within = *refs_.back();
            for (auto it = within.begin(); it != within.end(); ++it)
                if (it->is_discarded()) {
                    within.erase(it);
                    break;
                }
        }
        return true;
    }

    bool end_array()
    {
        bool keep = true;
        if (refs_.back() != nullptr) {
            Parsed parsed(*refs_.back());
            keep = on_event_(depth() - 1, Event::array_end, parsed);
            if (!keep) *refs_.back() = Json(Json::value_t::discarded);
        }
        refs_.pop_back();
        keep_.pop_back();
        if (!keep && !refs_.empty() && refs_.back() != nullptr && refs_.back()->is_array())
            if (auto* const elements = refs_.back()->get_ptr<Json::array_t*>()) elements->pop_back();
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t /*byte*/, const std::string& /*token*/, const Exception& e)
    {
        throw e;
    }

    // After the parse: a root discarded is null, as the parser leaves it.
    void finish()
    {
        if (root_.is_discarded()) root_ = nullptr;
    }

private:
    int depth() const { return static_cast<int>(refs_.size()); }

    bool value(Json& v)
    {
        if (!keep_.back()) return true;
        Parsed parsed(v);
        if (on_event_(depth(), Event::value, parsed)) put(parsed.take());
        return true;
    }

    bool start(Event event, Json::value_t type)
    {
        Json none(Json::value_t::discarded);
        Parsed parsed(none);
        const bool keep = on_event_(depth(), event, parsed);
        keep_.push_back(keep);
        refs_.push_back(keep ? put(Json(type)) : nullptr);
        return true;
    }

    // A value kept: the root, an element of its array, or the value of its
    // object's member when the member's key was kept. Where it is, or null.
    Json* put(Json&& value)
    {
        if (refs_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json* const within = refs_.back();
        if (within == nullptr) return nullptr;  // the tree it is in is discarded
        if (auto* const elements = within->get_ptr<Json::array_t*>()) {
            elements->push_back(std::move(value));
            return &elements->back();
        }
        if (!key_kept_) return nullptr;
        *element_ = std::move(value);
        return element_;
    }

    Json& root_;
    OnEvent& on_event_;
    std::vector<Json*> refs_;  // the trees being built, null for one discarded
    std::vector<bool> keep_;   // whether the values of each are kept
    bool key_kept_ = false;    // whether the last key's value is kept
    Json* element_ = nullptr;  // where the kept key's value goes
};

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
// A step's member as a bit: v, x and y; 0 for a name of none.
unsigned step_key_bit(std::string_view key)
{
    if (key.size() != 1) return 0;
    return key[0] == 'v' ? 1u : key[0] == 'x' ? 2u : key[0] == 'y' ? 4u : 0u;
}
bool is_group_member(std::string_view key) { return is_one_of(key, {"type", "comment", "tests"}); }
// The place of a test's member among them, or -1 for a name of none: a
// bit of the members seen, for names read a few times a test.
int test_member(std::string_view key)
{
    static constexpr std::string_view names[] = {"tcId", "comment", "flags", "j",  "k",   "msg",   "links", "x0",
                                                 "y0",   "v0",      "w",     "s",  "t",   "steps", "xn",    "yn",
                                                 "xS",   "yS",      "xT",    "yT", "mac", "result"};
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (key == names[i]) return static_cast<int>(i);
    return -1;
}

const std::string group_type_of_tags = group_type(case_kinds, tags_place);

// The longest chain a test may ask for, in steps (links times blocks).
constexpr std::size_t max_chain_steps = std::size_t{1} << 27;

struct Tally {
    std::size_t tests = 0, failed = 0, malformed = 0;
};

// A step's values as a test gives them.
struct GivenStep {
    std::array<Word, 3> words{};            // V, X and Y, those given that are words
    std::uint8_t given = 0, are_words = 0;  // a bit a letter, V the lowest
};

// The long members of a test, msg and steps, taken as they are parsed, so
// that a long message is held as words and not as a tree of JSON values.
struct LongMembers {
    bool msg_given = false, steps_given = false;
    std::vector<Word> msg;
    std::vector<GivenStep> steps;
    // The first value of a step, in the order they are judged, that is not
    // a word: its place (3 a step, then V, X, Y) and itself as shown.
    std::size_t other_at = SIZE_MAX;
    std::string other;
    std::string problem;  // the first element that is not what it must be

    // For the next test; the room of the words and steps kept for it.
    void clear()
    {
        msg_given = steps_given = false;
        msg.clear();
        steps.clear();
        other_at = SIZE_MAX;
        other.clear();
        problem.clear();
    }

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
            if (auto d = differs(test_, key, want, [of = key] { return upper(of); })) return *d;
        if (long_.steps_given) {
            if (long_.steps.size() != n) return "steps is not an array of " + std::to_string(n) + " steps";
            for (std::size_t i = 0; i < n; ++i) {
                const BlockValues& b = a.after_block[i];
                const GivenStep& given = long_.steps[i];
                const Word want[] = {b.v, b.x, b.y};
                for (std::size_t letter = 0; letter < 3; ++letter) {
                    const unsigned bit = 1u << letter;
                    if ((given.given & bit) == 0) continue;
                    auto name = [&] { return block_field("VXY"[letter], i + 1); };
                    // The first value that is not a word is the one kept.
                    if ((given.are_words & bit) == 0) return name() + " " + long_.other + " is not a word";
                    if (auto d = differs(given.words[letter], want[letter], name)) return *d;
                }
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
            if (auto d = differs(test_, key, want, [&]() -> const std::string& { return name; })) return *d;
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
        // Keeps the first problem when both key words are bad. The 0 returned then is not computed
        // with, since judge stops on any problem.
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
        // A bad element is named before the test for an empty msg, because a msg of bad words
        // alone is empty too and would get the vaguer line.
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
            // The type is tested before the number is read. Dividing the limit by the block count
            // avoids a product that could overflow, and the divisor isn't zero because an empty
            // msg was refused above. Zero links are refused because links_ == 0 stands for no
            // chain.
            if (!links->is_number_unsigned() || links->get<std::size_t>() == 0 ||
                links->get<std::size_t>() > max_chain_steps / message_.blocks.size())
                problem_ = "links " + shown(*links) + " is not a number of computations from 1 to " +
                           std::to_string(max_chain_steps / message_.blocks.size());
            else links_ = links->get<std::size_t>();
        }
    }

    // The line of a value given that differs; nothing when it is absent or
    // the same. Its name is made only for a line.
    template <class Name>
    std::optional<std::string> differs(const Json& object, const char* key, Word want, const Name& name)
    {
        const auto it = object.find(key);
        if (it == object.end()) return std::nullopt;
        const auto given = json_word(*it);
        if (!given) return name() + " " + shown(*it) + " is not a word";
        return differs(*given, want, name);
    }

    template <class Name>
    std::optional<std::string> differs(Word given, Word want, const Name& name)
    {
        ++values_;
        if (given == want) return std::nullopt;
        return fail(name(), hex8(want), hex8(given));
    }

    std::string judge_chain()
    {
        const Word want = chained_mac(message_, links_, authenticate_);
        if (auto d = differs(test_, "mac", want, [&] { return "mac (after " + std::to_string(links_) + " links)"; }))
            return *d;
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
    std::set<std::string> top_keys, group_keys;
    // The members of the test and of its step seen, a bit each: once a name
    // of none is seen the test is malformed and what follows changes nothing.
    std::uint32_t test_keys = 0;
    unsigned step_keys = 0;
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
    auto long_member = [&](int depth, Event event, Parsed& parsed) {
        const bool in_msg = member_is == Member::msg;
        // The element's place, made only for a problem: a message's words are read by the million.
        auto at = [&] {
            return member + "[" + std::to_string(in_msg ? long_members.msg.size() : long_members.steps.size()) + "]";
        };
        if (depth == 6 && in_msg) {
            if (event == Event::value && long_members.msg.size() < max_checked_blocks)
                if (const auto w = parsed.word()) {
                    long_members.msg.push_back(*w);
                    return false;
                }
            if (!long_members.problem.empty()) return false;  // only the first problem is kept
            if (event != Event::value) long_members.note(at() + " is not a word");
            else if (long_members.msg.size() == max_checked_blocks)
                long_members.note("msg holds more than " + std::to_string(max_checked_blocks) + " words");
            else long_members.note(at() + " " + shown(parsed.json()) + " is not a word");
            return false;
        }
        if (depth == 6 && event == Event::object_start) {
            step = GivenStep{};
            step_keys = 0;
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
            step_key = parsed.text();
            const unsigned bit = step_key_bit(step_key);
            if (bit == 0)
                long_members.note(at() + " has no member named " + records::quoted(step_key) + " (v, x, y)");
            else if ((step_keys & bit) != 0) long_members.note(at() + "." + step_key + " is given twice");
            step_keys |= bit;
            return true;
        }
        if (event != Event::value) {
            long_members.note(at() + "." + step_key + " is not a word");
            return false;
        }
        if (const unsigned bit = step_key_bit(step_key); bit != 0) {
            const std::size_t letter = bit >> 1;  // 1, 2, 4 to 0, 1, 2
            step.given |= static_cast<std::uint8_t>(bit);
            if (const auto w = parsed.word()) {
                step.are_words |= static_cast<std::uint8_t>(bit);
                step.words[letter] = *w;
            } else {
                step.are_words &= static_cast<std::uint8_t>(~bit);
                if (const std::size_t at_place = long_members.steps.size() * 3 + letter;
                    at_place < long_members.other_at) {
                    long_members.other_at = at_place;
                    long_members.other = shown(parsed.json());
                }
            }
        }
        return false;
    };
    auto judge_test = [&](const Json& parsed) {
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
    auto on_event = [&](int depth, Event event, Parsed& parsed) {
        if ((event == Event::array_start || event == Event::object_start) && depth >= max_json_depth) throw TooDeep{};
        if (depth == 0 && event == Event::array_start) root_is_array = true;
        if (root_is_array && depth >= 1) return false;  // nothing of it is read
        if (in_test && depth >= 5) {
            if (depth == 5 && event == Event::key) {
                member = parsed.text();
                const int place = test_member(member);
                const bool known = place >= 0;
                const std::uint32_t bit = known ? std::uint32_t{1} << place : 0;
                if (!known) {
                    if (test_problem.empty())
                        test_problem = "no member of a test is named " + records::quoted(member);
                } else if ((test_keys & bit) != 0) {
                    if (test_problem.empty()) test_problem = records::quoted(member) + " is given twice";
                }
                test_keys |= bit;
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
                top_key = parsed.text();
                member_values = 0;
                const bool known = is_file_member(top_key);
                if (!first_time(top_keys, top_key, known))
                    problem("The file gives " + records::quoted(top_key) + " twice.");
                else if (!known)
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
                        (event == Event::value ? shown(parsed.json()) : std::string("an array")) + ".");
                return false;
            }
            return true;
        case 3:
            if (!in_group) return true;
            if (event == Event::key) {
                group_key = parsed.text();
                const bool known = is_group_member(group_key);
                if (!first_time(group_keys, group_key, known))
                    problem("The " + where() + " gives " + records::quoted(group_key) + " twice.");
                else if (!known)
                    problem("The " + where() + " has a member " + records::quoted(group_key) +
                            " that no group has (type, comment, tests).");
                // The group is not kept: of its members only the tests are
                // (each judged and let go), the others seen as they stream.
                return group_key == "tests";
            } else if (group_key == "type" && event == Event::value) {
                if (parsed.is_string()) group_type = parsed.text();
                else problem("The " + where() + "'s type " + shown(parsed.json()) + " is not a string.");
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
                            (event == Event::value ? shown(parsed.json()) : std::string("an object")) + ".");
                    return false;
                }
            }
            return true;
        case 4:
            if (!in_tests) return true;
            if (event == Event::object_start) {
                in_test = true;
                long_members.clear();
                member.clear();
                test_keys = 0;
                flags_not_strings = false;
                test_problem.clear();
                return true;
            }
            if (event == Event::object_end) {
                in_test = false;
                judge_test(parsed.json());
                return false;  // the test is judged; nothing of it is kept
            }
            if (event == Event::value) {
                not_a_test("not an object but " + shown(parsed.json()));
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
        Json root;
        KeptTree<decltype(on_event)> tree(root, on_event);
        Json::sax_parse(input, &tree);
        tree.finish();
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
        // Counted from the end of the test before: a long header or comment
        // before the first test meets the limit too.
        ending = "More than " + std::to_string(max_json_test_bytes) +
                 " bytes read without the end of a test, which takes at most that; the check stops there.\n";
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

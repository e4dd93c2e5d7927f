// Checking a file of vectors written by another implementation, or its
// response to a prompt: every test recomputed, every value it gives
// compared. The file is read as a stream, one record or test at a time, in
// either form, told by its first byte that is not a blank: "{" for JSON,
// anything else for records.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "vectors/authentication.h"

namespace vectors {

// What became of one test: judged on its values, or matched with the tests
// asked (check --against) by its id.
enum class Verdict { passed, failed, missing, unexpected, duplicate, changed_input, malformed };

// The verdict's word in the reports: "passed", ..., "changed-input", "malformed".
std::string_view verdict_name(Verdict verdict);

struct TestVerdict {
    std::optional<std::uint64_t> tc_id;  // the test's id, when it gives one
    std::size_t vector = 0;              // records: the record's number, from 1
    Verdict verdict = Verdict::passed;
    // A failure: the first value that differs, as named in the file, the
    // value computed and the value given (eight hexadecimal digits, or
    // "valid" and "invalid" for a tag's result).
    std::string field, expected, given;
    std::string what;  // the fault in words, as the text report gives it
};

using VerdictSink = std::function<void(const TestVerdict&)>;

// The tests asked, by id: what --against reads from a file of vectors (or
// its prompt) to judge a response by.
struct AskedTest {
    Message message;
    std::size_t links = 0;    // a chained test's computations
    std::optional<Word> tag;  // a tag to verify
    bool answered = false;
};
struct AskedTests {
    std::string name;  // the file, for the summary
    std::map<std::uint64_t, AskedTest> tests;
};

// The tests of a file in either form, or what keeps it from being read as
// the tests asked (a record or test without an id, or malformed).
std::variant<AskedTests, std::string> read_asked(std::istream& in, std::string name);

struct CheckSettings {
    AskedTests* against = nullptr;  // judge the tests by these; null: by their own inputs
    bool first_only = false;        // records: the first value that differs in each vector, not every one
    VerdictSink verdict;            // each test's verdict, as it is judged
};

// How a check ends; its exit status is 0, 1 and 3 in this order.
enum class CheckEnd {
    all_passed,  // every test read passed (and, against tests asked, each was answered)
    not_all,     // some test failed, is missing or is otherwise wrong
    unreadable,  // the file is not one of tests: not JSON, none to judge, a line or test too long
};

struct CheckOutcome {
    // Records: one line for each value that differs ("vector 17: V0 is
    // 3A2EF51C, expected 3A2EF51D (line 345)") and for each problem of a
    // malformed record ("line 52: vector 3: ..."), in the order of the file.
    // JSON: one line for each test that fails, with its first value that
    // differs in the order the algorithm computes them ("tcId 1000004: V0 is
    // 3A2EF51C, expected 3A2EF51D"), and for each malformed test. Then the
    // summary lines.
    std::string report;
    bool all_held = false;  // every record or test read, and every value held
    CheckEnd end = CheckEnd::not_all;
};

// Receives the report a line at a time, each with its line end.
using ReportSink = std::function<void(std::string_view)>;

// Called with the number of records or tests read, every thousand of them.
using CheckProgress = std::function<void(std::size_t read)>;

// Records are numbered from 1 in the order of the file, malformed ones
// included; a malformed record or test is reported and passed over, the
// others are still checked. A UTF-8 byte-order mark before the first byte
// is passed over.
CheckEnd check_stream(std::istream& in, Authenticator authenticate, const ReportSink& report,
                      const CheckProgress& progress = {}, const CheckSettings& settings = {});

// The same on a text held whole.
CheckOutcome check_vectors(std::string_view text, Authenticator authenticate, const CheckSettings& settings = {});

// Shared by both forms: the verdict of a test matched with the tests asked
// (unexpected, duplicate or changed-input), or nothing when it is to be
// judged on its values; marks the test answered.
std::optional<TestVerdict> match_asked(AskedTests& asked, std::uint64_t tc_id, const Message& message,
                                       std::size_t links, std::optional<Word> tag);

// The counts of the verdicts, and the summary line of --against.
struct VerdictCounts {
    std::size_t of[7] = {};
    void add(Verdict v) { ++of[static_cast<std::size_t>(v)]; }
    std::size_t operator[](Verdict v) const { return of[static_cast<std::size_t>(v)]; }
};
inline constexpr Verdict all_verdicts[] = {Verdict::passed,     Verdict::failed,    Verdict::missing,
                                           Verdict::unexpected, Verdict::duplicate, Verdict::changed_input,
                                           Verdict::malformed};

// After the file's tests: a verdict "missing" for each test asked and not
// answered, then the summary line. Returns whether every test asked passed
// and nothing else was given.
bool finish_against(AskedTests& asked, VerdictCounts& counts, const ReportSink& report, const VerdictSink& verdict);

// The work check does for one file, in steps of the main loop. A test
// costs its blocks and its prelude and coda, which cost about as much as
// prelude_work steps; a chain test costs that for each of its links. A file
// may take file_work steps, and work_per_byte more for each byte read, so
// that the blocks and tests a file holds always fit: only what its links
// (JSON) and repeated blocks (records, M with BLOCKS) ask can pass it, and
// check refuses the test that would, before computing it.
inline constexpr std::uint64_t prelude_work = 96;
inline constexpr std::uint64_t file_work = std::uint64_t{1} << 28;
inline constexpr std::uint64_t work_per_byte = 4;

class WorkBudget {
public:
    // A test of `blocks` blocks computed `links` times: its work, added to
    // what was spent when it fits what `bytes_read` bytes allow.
    static std::uint64_t work_of(std::uint64_t blocks, std::uint64_t links)
    {
        return (blocks + prelude_work) * links;
    }
    bool take(std::uint64_t work, std::uint64_t bytes_read)
    {
        const std::uint64_t allowed = file_work + work_per_byte * bytes_read;
        if (work > allowed - spent_) return false;
        spent_ += work;
        return true;
    }
    // The refusal's words after the test's name, with the check's end.
    static std::string refusal(std::uint64_t blocks, std::uint64_t links);

private:
    std::uint64_t spent_ = 0;
};

// The summary line with the sentence that says the file was judged against
// its own inputs only.
inline std::string with_own_inputs(std::string line)
{
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line + " Judged against its own inputs only.\n";
}

}  // namespace vectors

/*
 * Writes the JSON reports of check and probe, which share one schema name and one form of test
 * entry and summary. A check report comes in pieces while the file is read: head once, test for
 * each verdict, tail once at the end, with the object holding the counts, the comma state and the
 * messages in between. A probe report is built whole from a finished outcome.
 */
#include "vectors/json_report.h"

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "vectors/json_form.h"

namespace vectors {

namespace {

using Json = nlohmann::ordered_json;

std::string_view outcome_name(CheckEnd end)
{
    switch (end) {
    case CheckEnd::all_passed: return "passed";
    case CheckEnd::not_all: return "not-all-passed";
    case CheckEnd::unreadable: return "unreadable";
    }
    // Reached only by a value outside the enumerators.
    return "unreadable";
}

Json counts_json(const VerdictCounts& counts)
{
    // Every verdict gets a member, even at a count of 0, so a reader finds the same keys in each
    // summary.
    Json summary = Json::object();
    for (const Verdict v : all_verdicts) summary[std::string(verdict_name(v))] = counts[v];
    return summary;
}

// Text of the file quoted in a report may hold any byte: it is kept valid UTF-8.
std::string dumped(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string without_line_end(std::string_view line)
{
    // Takes off one newline at most: "a\n\n" keeps its first.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    return std::string(line);
}

// A test's entry in a report: its id, its place under `place_key` (when
// not 0), its verdict, and for a test that did not pass the first value
// that differs and the fault in words.
Json verdict_object(const TestVerdict& v, const char* place_key, std::size_t place)
{
    Json t;
    // The member is always there, and null stands for a test without an id.
    if (v.tc_id) t["tcId"] = *v.tc_id;
    else t["tcId"] = nullptr;
    if (place != 0) t[place_key] = place;
    t["verdict"] = verdict_name(v.verdict);
    if (v.verdict == Verdict::failed && !v.field.empty()) {
        t["field"] = v.field;
        t["expected"] = v.expected;
        t["given"] = v.given;
    }
    if (v.verdict != Verdict::passed) t["comment"] = v.what;
    return t;
}

}  // namespace

std::string verdict_json(const TestVerdict& v) { return dumped(verdict_object(v, "vector", v.vector)); }

JsonReport::JsonReport(std::string file, std::optional<std::string> against)
    : file_(std::move(file)), against_(std::move(against))
{
}

std::string JsonReport::head()
{
    Json h;
    h["schema"] = report_schema_name;
    h["command"] = "check";
    h["file"] = file_;
    if (against_) h["against"] = *against_;
    else h["against"] = nullptr;
    std::string text = dumped(h);
    // The compact dump has no newline before the brace, so taking off one character is enough.
    text.pop_back();  // the closing brace: the tests follow
    return text + ",\"tests\":[";
}

// Counts the verdict and clears first_, so it must be called once for each verdict and its text
// written in the same order.
std::string JsonReport::test(const TestVerdict& v)
{
    counts_.add(v.verdict);
    std::string line = (first_ ? "\n" : ",\n") + verdict_json(v);
    first_ = false;
    return line;
}

// Held back until tail, because the tests array is still open while messages arrive.
void JsonReport::message(std::string_view line) { messages_.push_back(without_line_end(line)); }

std::string JsonReport::tail(CheckEnd end)
{
    Json summary = counts_json(counts_);
    summary["outcome"] = outcome_name(end);
    return "\n],\"summary\":" + dumped(summary) + ",\n\"messages\":" + dumped(Json(messages_)) + "}\n";
}

std::string probe_report_json(const ProbeOutcome& outcome)
{
    Json r;
    r["schema"] = report_schema_name;
    r["command"] = "probe";
    // One entry a test asked, in the order asked: those that passed, then
    // the one probe stopped at.
    Json tests = Json::array();
    // Counted by `entry` as it adds each test, so the summary matches the list.
    VerdictCounts counts;
    auto entry = [&](const TestVerdict& v, std::size_t link) {
        counts.add(v.verdict);
        tests.push_back(verdict_object(v, "link", link));
    };
    for (std::size_t i = 0; i < outcome.passed; ++i) {
        TestVerdict v;
        // With fewer ids than passed tests, the rest get a null tcId.
        if (i < outcome.passed_ids.size()) v.tc_id = outcome.passed_ids[i];
        // Links count from 1, so i = 2 is link 3; outside a chain the 0 leaves the member out.
        entry(v, outcome.chain ? i + 1 : 0);
    }
    if (const auto& f = outcome.failure) {
        TestVerdict v;
        v.tc_id = f->tc_id;
        v.verdict = Verdict::failed;
        // The failure carries its verdict as a name, which is matched back to the enumerator; a
        // name that matches none stays `failed`.
        for (const Verdict each : all_verdicts)
            if (verdict_name(each) == f->verdict) v.verdict = each;
        v.field = f->field;
        v.expected = f->expected;
        v.given = f->given;
        v.what = without_line_end(f->what);
        entry(v, f->link);
    }
    r["tests"] = std::move(tests);
    Json summary = counts_json(counts);
    summary["outcome"] = outcome.status == 0 ? "passed" : "not-all-passed";
    r["summary"] = std::move(summary);
    Json messages = Json::array();
    // Splits the report into lines: "a\n\nb\n" gives "a", "" and "b". The last newline adds no
    // empty entry, and a last line without one is still taken.
    std::string_view text = outcome.report;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        messages.push_back(std::string(text.substr(0, end)));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    r["messages"] = std::move(messages);
    return dumped(r) + "\n";
}

}  // namespace vectors

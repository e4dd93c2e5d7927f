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
    return "unreadable";
}

Json counts_json(const VerdictCounts& counts)
{
    Json summary = Json::object();
    for (const Verdict v : all_verdicts) summary[std::string(verdict_name(v))] = counts[v];
    return summary;
}

// Text of the file quoted in a report may hold any byte: it is kept valid UTF-8.
std::string dumped(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string without_line_end(std::string_view line)
{
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    return std::string(line);
}

}  // namespace

std::string verdict_json(const TestVerdict& v)
{
    Json t;
    if (v.tc_id) t["tcId"] = *v.tc_id;
    else t["tcId"] = nullptr;
    if (v.vector != 0) t["vector"] = v.vector;
    t["verdict"] = verdict_name(v.verdict);
    if (v.verdict == Verdict::failed && !v.field.empty()) {
        t["field"] = v.field;
        t["expected"] = v.expected;
        t["given"] = v.given;
    }
    if (v.verdict != Verdict::passed) t["comment"] = v.what;
    return dumped(t);
}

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
    text.pop_back();  // the closing brace: the tests follow
    return text + ",\"tests\":[";
}

std::string JsonReport::test(const TestVerdict& v)
{
    counts_.add(v.verdict);
    std::string line = (first_ ? "\n" : ",\n") + verdict_json(v);
    first_ = false;
    return line;
}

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
    VerdictCounts counts;
    auto entry = [&](std::optional<std::uint64_t> tc_id, std::size_t link, Verdict verdict) {
        Json t;
        if (tc_id) t["tcId"] = *tc_id;
        else t["tcId"] = nullptr;
        if (link != 0) t["link"] = link;
        t["verdict"] = verdict_name(verdict);
        counts.add(verdict);
        return t;
    };
    for (std::size_t i = 0; i < outcome.passed; ++i)
        tests.push_back(entry(i < outcome.passed_ids.size() ? std::optional(outcome.passed_ids[i]) : std::nullopt,
                              outcome.chain ? i + 1 : 0, Verdict::passed));
    if (const auto& f = outcome.failure) {
        Verdict verdict = Verdict::failed;
        for (const Verdict each : all_verdicts)
            if (verdict_name(each) == f->verdict) verdict = each;
        Json t = entry(f->tc_id, f->link, verdict);
        if (verdict == Verdict::failed && !f->field.empty()) {
            t["field"] = f->field;
            t["expected"] = f->expected;
            t["given"] = f->given;
        }
        std::string what = f->what;
        if (!what.empty() && what.back() == '\n') what.pop_back();
        t["comment"] = what;
        tests.push_back(std::move(t));
    }
    r["tests"] = std::move(tests);
    Json summary = counts_json(counts);
    summary["outcome"] = outcome.status == 0 ? "passed" : "not-all-passed";
    r["summary"] = std::move(summary);
    Json messages = Json::array();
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

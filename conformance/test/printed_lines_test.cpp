// Each value that a program prints and its picture shows is marked on the
// line that prints it: the page marks the terminal row it is told, so a mark
// on the wrong line, a value printed without its mark, or a mark that no
// report takes would show the student another line than the one that printed
// the value. Both programs run the tables' sessions (and vantrel's timed
// test 5) with the marks told to a feed that keeps each report and the
// output printed before each mark.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "conformance/test/locations.h"
#include "page_protocol/named_words.h"
#include "page_protocol/picture_feed.h"
#include "quorrel/test/scripted.h"
#include "value_table/value_table.h"
#include "vantrel/test/scripted_session.h"

namespace {

enum class Program { vantrel, quorrel };

struct Mark {
    std::string name;
    std::size_t at;  // the length of the output when the mark was made
};

// One report, the values it holds by name and the marks it takes.
struct Report {
    std::string kind;  // "prelude", "step", "z"
    bool traced = false, from_key = false;
    std::map<std::string, std::string, std::less<>> values;
    std::vector<Mark> marks;
};

class MarkedReports final : public page_protocol::PictureFeed {
public:
    explicit MarkedReports(const std::ostringstream& out) : out_(out) {}

    void printed(std::string_view name) override { pending_.push_back({std::string(name), out_.str().size()}); }
    void prelude(int test, const page_protocol::PreludeWords& w) override
    {
        (void)test;
        Report r;
        r.kind = "prelude";
        r.from_key = !w.typed;
        take(std::move(r), {&w.words});
    }
    void step(int test, int /*block*/, const page_protocol::StepWords& w) override
    {
        Report r;
        r.kind = "step";
        r.traced = test == 3;
        take(std::move(r), {&w.results});
    }
    void coda_step(int /*test*/, char /*on*/, const page_protocol::StepWords& w) override
    {
        Report r;
        r.kind = "step";
        take(std::move(r), {&w.results});
    }
    void z(int /*test*/, std::uint32_t z) override
    {
        char text[9];
        std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(z));
        Report r;
        r.kind = "z";
        r.values["Z"] = text;
        r.marks = std::move(pending_);
        pending_.clear();
        reports.push_back(std::move(r));
    }

    std::vector<Report> reports;
    std::vector<Mark> left() const { return pending_; }

private:
    void take(Report r, std::initializer_list<const page_protocol::NamedWords*> words)
    {
        for (const auto* named : words)
            for (const auto& [name, text] : named->fields()) r.values[name] = text;
        r.marks = std::move(pending_);
        pending_.clear();
        reports.push_back(std::move(r));
    }

    const std::ostringstream& out_;
    std::vector<Mark> pending_;
};

// The line of `screen` that holds byte `at`.
std::string line_at(const std::string& screen, std::size_t at)
{
    const std::size_t start = at == 0 ? 0 : screen.rfind('\n', at - 1) + 1;
    const std::size_t end = screen.find('\n', at);
    return screen.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The word a line shows after `label`, read as the program prints words:
// vantrel's "%lX" (the label at the line's start or after a blank), quorrel's
// cells from the top one down, each a hexadecimal number of one byte's
// place (a cell may hold more than a byte until it is carried).
std::optional<std::uint32_t> word_after(Program program, const std::string& line, std::string_view label)
{
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = line.find(label, from);
        if (at == std::string::npos) return std::nullopt;
        from = at + 1;
        if (at != 0 && line[at - 1] != ' ') continue;
        std::istringstream rest(line.substr(at + label.size()));
        if (program == Program::vantrel) {
            std::uint32_t word = 0;
            if (rest >> std::hex >> word) return word;
            continue;
        }
        std::uint32_t word = 0;
        std::uint32_t cell = 0;
        int cells = 0;
        while (rest >> std::hex >> cell) {
            word = word * 256u + cell;
            ++cells;
        }
        if (cells == 4) return word;
    }
}

std::string label_of(Program program, std::string_view name, bool* from_key = nullptr)
{
    if (name == "Z") return program == Program::vantrel ? "Z= " : "Z=";
    for (const auto& r : value_table::step_results)
        if (r.name == name) return std::string(program == Program::vantrel ? r.vantrel_label : r.quorrel_label);
    for (const auto& w : value_table::prelude_words)
        if (w.name == name) {
            if (from_key) *from_key = w.from_key;
            return std::string(program == Program::vantrel ? w.vantrel_label : w.quorrel_label);
        }
    return "";
}

// The names a report must have marked: what the program prints of it.
std::set<std::string> printed_names(Program program, const Report& r)
{
    std::set<std::string> names;
    if (r.kind == "z") names.insert("Z");
    if (r.kind == "step") {
        for (const auto& result : value_table::step_results) {
            const auto label = program == Program::vantrel ? result.vantrel_label : result.quorrel_label;
            if (!label.empty() && (r.traced || result.name == "X_MUL1" || result.name == "Y_MUL2A"))
                names.emplace(result.name);
        }
    }
    if (r.kind == "prelude") {
        for (const auto& w : value_table::prelude_words) {
            const auto label = program == Program::vantrel ? w.vantrel_label : w.quorrel_label;
            if (!label.empty() && (r.from_key || !w.from_key)) names.emplace(w.name);
        }
    }
    return names;
}

void expect_marked_where_printed(Program program, const std::string& screen, const MarkedReports& feed)
{
    ASSERT_FALSE(feed.reports.empty());
    for (std::size_t i = 0; i < feed.reports.size(); ++i) {
        const Report& r = feed.reports[i];
        SCOPED_TRACE("report " + std::to_string(i) + ", a " + r.kind);
        std::set<std::string> marked;
        for (const Mark& m : r.marks) {
            EXPECT_TRUE(marked.insert(m.name).second) << m.name << " marked twice";
            const auto value = r.values.find(m.name);
            ASSERT_NE(value, r.values.end()) << m.name << " is marked, but the report holds no such value";
            const std::string line = line_at(screen, m.at);
            const auto shown = word_after(program, line, label_of(program, m.name));
            ASSERT_TRUE(shown.has_value()) << m.name << " marked on \"" << line << "\"";
            char text[9];
            std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(*shown));
            EXPECT_EQ(text, value->second) << m.name << " marked on \"" << line << "\"";
        }
        EXPECT_EQ(marked, printed_names(program, r));
    }
    EXPECT_TRUE(feed.left().empty()) << "a mark that no report took: " << feed.left().front().name;
}

std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PrintedLines : public ::testing::TestWithParam<int> {};

TEST_P(PrintedLines, VantrelMarksEachValueOnTheLineThatPrintsIt)
{
    ScriptedSession session(
        read_text(conformance::examples_dir() + "/vantrel/table" + std::to_string(GetParam()) + ".txt"));
    MarkedReports feed(session.out);
    session.state.picture = &feed;
    session.con.on_mark([&feed](std::string_view name) { feed.printed(name); });
    ASSERT_EQ(session.run(std::nullopt), 0) << session.err.str();
    expect_marked_where_printed(Program::vantrel, session.out.str(), feed);
}

TEST_P(PrintedLines, QuorrelMarksEachValueOnTheLineThatPrintsIt)
{
    quorrel_test::Scripted session(
        read_text(conformance::examples_dir() + "/quorrel/table" + std::to_string(GetParam()) + ".txt"));
    MarkedReports feed(session.out);
    session.state.picture = &feed;
    session.console.on_mark([&feed](std::string_view name) { feed.printed(name); });
    ASSERT_EQ(session.run(), 0) << session.err.str();
    expect_marked_where_printed(Program::quorrel, session.out.str(), feed);
}

INSTANTIATE_TEST_SUITE_P(Tables, PrintedLines, ::testing::Values(3, 4, 5, 6),
                         [](const ::testing::TestParamInfo<int>& table) {
                             return "table" + std::to_string(table.param);
                         });

// Timed, test 5 prints X and Y after the blocks with no step reported: that
// line is not marked, or the coda's first step would take its marks.
TEST(PrintedLines, VantrelMarksNothingForTheTimedBlocks)
{
    ScriptedSession session("\n5\n80018001\n80018000\n0\n1000\n\n\n6\n");
    MarkedReports feed(session.out);
    session.state.picture = &feed;
    session.con.on_mark([&feed](std::string_view name) { feed.printed(name); });
    ASSERT_EQ(session.run("99 3\n100 1\n102 250\n103 1001\n104 1\n"), 0) << session.err.str();
    expect_marked_where_printed(Program::vantrel, session.out.str(), feed);
    ASSERT_EQ(feed.reports.size(), 4u);  // the prelude, S, T and Z: the timed blocks are not reported
}

}  // namespace

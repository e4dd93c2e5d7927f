// The table of line editing cases that vantrel's editor and the page's are
// both held to (testsupport/cases/line_editing.json, whose "about" tells its
// form), run against the editor alone and through the typed-ahead keys that
// the terminal side takes its lines from; and each difference by design that
// the table lists, as this editor does it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "testsupport/test/shared_cases.h"
#include "testsupport/text.h"
#include "vantrel/line_editing.h"
#include "vantrel/test/terminal_keys.h"
#include "vantrel/typed_ahead.h"

namespace {

using nlohmann::json;
using vantrel::LineEditor;
using vantrel::LineKeys;
using vantrel::TypedAhead;

const json& table() { return testsupport_test::shared_table(MAA_SHARED_CASES "/line_editing.json"); }

// A terminal's default editing characters in a UTF-8 locale (iutf8), as
// the table's cases assume.
LineKeys table_keys()
{
    LineKeys keys = vantrel_test::terminal_defaults();
    keys.utf8 = true;
    return keys;
}

using Reads = std::vector<std::optional<std::string>>;

struct Outcome {
    Reads reads;
    std::string echo;  // as it reaches the screen

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    json reads = json::array();
    for (const auto& r : o.reads) reads.push_back(r ? json(*r) : json(nullptr));
    return out << "reads " << reads.dump() << ", echo " << json(o.echo).dump();
}

// The bytes the editor gets for the keys: CR made LF, as icrnl does.
std::string terminal_input(std::string keys)
{
    for (char& c : keys)
        if (c == '\r') c = '\n';
    return keys;
}

// The editor's echo as the terminal shows it: LF as CR LF, as onlcr does.
std::string on_screen(const std::string& echo)
{
    std::string out;
    for (char c : echo) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// What a read gets from a line the editor has completed: what an end of file
// handed over is a read of its own, before the end of the input.
void add_reads(Reads& reads, std::string line, bool end_of_input)
{
    if (end_of_input) {
        if (!line.empty()) reads.push_back(line);
        reads.push_back(std::nullopt);
        return;
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    reads.push_back(line);
}

// The keys typed into the editor, a fresh one for each line.
Outcome edited_alone(const std::string& keys)
{
    Outcome out;
    LineEditor editor(table_keys());
    for (const char c : terminal_input(keys)) {
        if (!out.reads.empty() && !out.reads.back()) throw std::invalid_argument("a key after the end of the input");
        editor.type(c);
        if (!editor.done()) continue;
        out.echo += editor.echo();
        add_reads(out.reads, editor.line(), editor.end_of_input());
        editor = LineEditor(table_keys());
    }
    out.echo = on_screen(out.echo + editor.echo());
    return out;
}

// The keys as a paste during a key read: none echoed by the terminal.
Outcome edited_typed_ahead(const std::string& keys)
{
    Outcome out;
    TypedAhead typed;
    typed.set_line_keys(table_keys());
    typed.add(terminal_input(keys), false);
    while (typed.has_line()) {
        const vantrel::Taken taken = typed.take_line();
        out.echo += taken.unshown;
        add_reads(out.reads, taken.bytes, taken.end_of_input);
        if (taken.end_of_input) {
            if (!typed.empty()) throw std::invalid_argument("a key after the end of the input");
            break;
        }
    }
    out.echo = on_screen(out.echo + typed.show_all());
    return out;
}

Outcome expected(const json& outcome)
{
    Outcome out;
    for (const json& read : outcome.at("reads"))
        out.reads.push_back(read.is_null() ? std::nullopt : std::optional(read.get<std::string>()));
    for (const json& part : outcome.at("echo")) {
        if (part.is_string()) out.echo += part.get<std::string>();
        else
            for (int column = part.get<int>(); column > 0; --column) out.echo += "\b \b";
    }
    return out;
}

TEST(LineEditingCases, EachCaseOfTheTableGivesItsReadsAndEcho)
{
    const json& cases = table().at("cases");
    ASSERT_GE(cases.size(), 20u);
    for (const json& c : cases) {
        SCOPED_TRACE(c.at("what").get<std::string>());
        const std::string keys = c.at("keys").get<std::string>();
        EXPECT_EQ(edited_alone(keys), expected(c));
        EXPECT_EQ(edited_typed_ahead(keys), expected(c));
    }
}

TEST(LineEditingCases, EachDifferenceByDesignIsWhatThisEditorDoes)
{
    const json& differences = table().at("differences");
    ASSERT_GE(differences.size(), 5u);
    for (const json& d : differences) {
        SCOPED_TRACE(d.at("what").get<std::string>());
        EXPECT_NE(expected(d.at("terminal")), expected(d.at("page"))) << "no difference: a case of the table";
        const std::string keys = d.at("keys").get<std::string>();
        EXPECT_EQ(edited_alone(keys), expected(d.at("terminal")));
        EXPECT_EQ(edited_typed_ahead(keys), expected(d.at("terminal")));
    }
}

}  // namespace

// The facts that the documents and the programs repeat agree everywhere:
// each phrase of release/facts.txt, and each exit status and menu line that
// a program prints, stands in every place the file names, so that a fact
// changed in one place and not in the others fails, naming both. And the
// documents' lines fit their width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "release/document_text.h"
#include "release/fact_file.h"
#include "testsupport/run_program.h"
#include "testsupport/text.h"

namespace release {

// Names the fact where a failure shows the parameter.
void PrintTo(const Fact& f, std::ostream* os) { *os << f.name; }

}  // namespace release

namespace {

const std::filesystem::path source_dir = MAA_SOURCE_DIR;
const std::string fact_file_name = "release/facts.txt";

const std::map<std::string, std::string> program_paths = {{"vantrel", VANTREL_PATH},
                                                          {"quorrel", QUORREL_PATH},
                                                          {"maa-vectors", MAA_VECTORS_PATH}};

struct Loaded {
    release::FactFile file;
    std::string error;  // why the file could not be read, if it could not
};

const Loaded& loaded()
{
    static const Loaded l = [] {
        Loaded result;
        try {
            result.file = release::parse_fact_file(testsupport::read_file(source_dir / fact_file_name));
        } catch (const std::exception& e) {
            result.error = e.what();
        }
        return result;
    }();
    return l;
}

std::string program_path(const std::string& name)
{
    const auto it = program_paths.find(name);
    if (it == program_paths.end()) throw std::runtime_error("no program named '" + name + "'");
    return it->second;
}

// What the program writes on standard output, given the input.
std::string output_of(const std::string& program, const std::vector<std::string>& args, const std::string& input = "")
{
    testsupport::RunSetup setup;
    setup.args = args;
    setup.input = input;
    const testsupport::ProgramRun run = testsupport::run_program(program_path(program), setup);
    if (run.exit_code() < 0) throw std::runtime_error(program + " did not exit");
    return run.out;
}

// A place that is a program's usage: "NAME --help".
bool is_usage(const std::string& place) { return place.ends_with(" --help"); }

// The running text of a place: a document as its kind reads, a usage as
// printed.
std::string text_of(const std::string& place)
{
    if (is_usage(place))
        return release::collapse_whitespace(output_of(place.substr(0, place.size() - 7), {"--help"}));
    return release::document_text(place, testsupport::read_file(source_dir / place));
}

// The entries of the usage's "Exit status:" block, "N  meaning" with the
// lines that carry a meaning on.
std::vector<std::string> exit_statuses(const std::string& program)
{
    std::vector<std::string> entries;
    bool in_block = false;
    for (const std::string& line : testsupport::lines_of(output_of(program, {"--help"}))) {
        if (line == "Exit status:") in_block = true;
        else if (in_block && line.empty()) break;
        else if (in_block && std::regex_match(line, std::regex("  [0-9]  .*"))) entries.push_back(line);
        else if (in_block && !entries.empty()) entries.back() += "\n" + line;
    }
    for (std::string& e : entries) e = release::collapse_whitespace(e);
    return entries;
}

// The menu's lines, "N what" for each choice, as the program shows them
// before it quits.
std::vector<std::string> menu(const std::string& program)
{
    std::vector<std::string> lines;
    for (const std::string& line : testsupport::lines_of(output_of(program, {}, "\n6\n"))) {
        if (!std::regex_match(line, std::regex(" ?[0-9]+ [^ ].*"))) continue;
        const std::string choice = release::collapse_whitespace(line);
        if (std::find(lines.begin(), lines.end(), choice) == lines.end()) lines.push_back(choice);
    }
    return lines;
}

struct Phrases {
    std::vector<std::string> texts;
    std::string from;  // where they come from, as a failure names it; empty for the fact file's
};

// A fact's phrases: its texts, or those its source takes from a program
// ("NAME exit statuses": the usage's; "NAME menu": the menu's lines).
Phrases phrases_of(const release::Fact& fact)
{
    if (fact.source.empty()) return {fact.texts, ""};
    const std::size_t blank = fact.source.find(' ');
    const std::string program = fact.source.substr(0, blank);
    const std::string what = blank == std::string::npos ? "" : fact.source.substr(blank + 1);
    if (what == "exit statuses") return {exit_statuses(program), program + " --help"};
    if (what == "menu") return {menu(program), program + "'s menu"};
    throw std::runtime_error("unknown source '" + fact.source + "'");
}

// The places that hold a phrase, and those that do not.
struct Split {
    std::vector<std::string> holding;
    std::vector<std::string> lacking;
};

std::string shown(const std::vector<std::string>& places)
{
    std::string out;
    for (const std::string& p : places) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// Test names from the fact's name: its letters and digits, the rest as '_'.
std::string test_name(const std::string& name)
{
    std::string out;
    for (const char ch : name) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return out;
}

class FactHolds : public ::testing::TestWithParam<release::Fact> {};

TEST(FactFile, IsReadAndNamesFactsAndWidths)
{
    ASSERT_EQ(loaded().error, "") << fact_file_name;
    EXPECT_FALSE(loaded().file.facts.empty()) << fact_file_name << " names no fact";
    EXPECT_FALSE(loaded().file.widths.empty()) << fact_file_name << " names no width";
}

TEST_P(FactHolds, InEveryPlace)
{
    const release::Fact& fact = GetParam();
    const Phrases phrases = phrases_of(fact);
    ASSERT_FALSE(phrases.texts.empty()) << fact.name << ": " << phrases.from << " gives no phrase";
    std::map<std::string, std::string> texts;
    for (const std::string& place : fact.places) texts[place] = text_of(place);

    for (const std::string& phrase : phrases.texts) {
        Split split;
        for (const std::string& place : fact.places)
            (release::holds_phrase(texts[place], phrase) ? split.holding : split.lacking).push_back(place);
        if (split.lacking.empty()) continue;
        // The place the others are held against: the program it comes from,
        // or else the first place that holds the phrase as the fact file has it.
        const std::string against = !phrases.from.empty()    ? phrases.from
                                    : !split.holding.empty() ? split.holding.front()
                                                             : fact_file_name;
        for (const std::string& place : split.lacking)
            ADD_FAILURE() << fact.name << " in " << place << " differs from " << against << ": " << place
                          << " does not hold \"" << phrase << "\" (whitespace collapsed)"
                          << (split.holding.empty() ? "" : ", held by " + shown(split.holding))
                          << (phrases.from.empty()
                                  ? "; the fact is line " + std::to_string(fact.line) + " of " + fact_file_name
                                  : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Facts, FactHolds, ::testing::ValuesIn(loaded().file.facts),
                         [](const auto& p) { return test_name(p.param.name); });

struct Document {
    std::string path;
    std::size_t columns;
};

void PrintTo(const Document& d, std::ostream* os) { *os << d.path; }

std::vector<Document> documents()
{
    std::vector<Document> all;
    for (const release::WidthRule& rule : loaded().file.widths)
        for (const std::string& path : rule.documents) all.push_back({path, rule.columns});
    return all;
}

class DocumentLines : public ::testing::TestWithParam<Document> {};

TEST_P(DocumentLines, FitTheWidth)
{
    const Document& d = GetParam();
    const std::vector<std::string> lines = testsupport::lines_of(testsupport::read_file(source_dir / d.path));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A change log entry's signature line has the form Debian fixes,
        // its width set by the maintainer's address.
        if (d.path.ends_with("changelog") && lines[i].starts_with(" -- ")) continue;
        EXPECT_LE(release::columns(lines[i]), d.columns)
            << d.path << ":" << i + 1 << " is " << release::columns(lines[i]) << " columns wide";
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentLines, ::testing::ValuesIn(documents()),
                         [](const auto& p) { return test_name(p.param.path); });

}  // namespace

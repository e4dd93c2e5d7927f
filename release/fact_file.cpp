/*
 * Turns text into records in two steps: the whole text is first cut into paragraphs of numbered
 * key and value lines, then the key of each paragraph's first line picks the function that checks
 * and builds the rest. Keys and values stay views into the caller's text until they are copied
 * into the result, so that text must live through the parse. The first refusal ends the parse by
 * an exception, with no partial result.
 */
#include "release/fact_file.h"

#include <stdexcept>

#include "release/document_text.h"

namespace release {

namespace {

struct Line {
    int number;
    std::string_view key;    // before ": "
    std::string_view value;  // after it
};

[[noreturn]] void refuse(int line, const std::string& what)
{
    throw std::runtime_error("fact file, line " + std::to_string(line) + ": " + what);
}

// The paragraphs of the file: runs of lines that are neither blank nor
// comments, each line split at its first ": ".
std::vector<std::vector<Line>> paragraphs(std::string_view text)
{
    // Starts with one empty paragraph, so back() is valid from the first line on.
    std::vector<std::vector<Line>> result(1);
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Tested after the count and before the blank test: a comment keeps later line numbers
        // right and does not end its paragraph.
        if (!line.empty() && line[0] == '#') continue;
        if (collapse_whitespace(line).empty()) {
            // Blank lines in a row open only one new paragraph.
            if (!result.back().empty()) result.emplace_back();
            continue;
        }
        // Only the first ": " splits, so a value may hold another.
        const std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos) refuse(number, "no \"KEY: value\": " + std::string(line));
        result.back().push_back({number, line.substr(0, colon), line.substr(colon + 2)});
    }
    // Drops the paragraph opened by trailing blank lines; callers read lines[0] unchecked.
    if (result.back().empty()) result.pop_back();
    return result;
}

Fact fact_from(const std::vector<Line>& lines)
{
    Fact fact{std::string(lines[0].value), {}, {}, {}, lines[0].number};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.key == "text") fact.texts.push_back(collapse_whitespace(l.value));
        else if (l.key == "from" && fact.source.empty()) fact.source = l.value;
        else if (l.key == "in") fact.places.emplace_back(l.value);
        else refuse(l.number, "unexpected \"" + std::string(l.key) + ":\" in fact \"" + fact.name + "\"");
    }
    // Equal means both are empty or both are filled.
    if (fact.texts.empty() == fact.source.empty())
        refuse(fact.line, "fact \"" + fact.name + "\" needs text: lines or one from:, not both");
    if (fact.places.empty()) refuse(fact.line, "fact \"" + fact.name + "\" has no in: line");
    return fact;
}

WidthRule width_from(const std::vector<Line>& lines)
{
    WidthRule rule;
    const std::string_view value = lines[0].value;
    const std::size_t digits = value.find_first_not_of("0123456789");
    // "100" has no other character, so digits is npos and the empty tail is refused; past here
    // digits is a real index.
    if (digits == 0 || value.substr(digits == std::string_view::npos ? value.size() : digits) != " columns")
        refuse(lines[0].number, "expected \"within: N columns\"");
    rule.columns = std::stoul(std::string(value.substr(0, digits)));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].key != "in") refuse(lines[i].number, "a width rule takes in: lines only");
        rule.documents.emplace_back(lines[i].value);
    }
    if (rule.documents.empty()) refuse(lines[0].number, "a width rule without documents");
    return rule;
}

}  // namespace

FactFile parse_fact_file(std::string_view text)
{
    FactFile file;
    for (const std::vector<Line>& lines : paragraphs(text)) {
        if (lines[0].key == "fact") file.facts.push_back(fact_from(lines));
        else if (lines[0].key == "within") file.widths.push_back(width_from(lines));
        else refuse(lines[0].number, "a paragraph starts with fact: or within:");
    }
    return file;
}

}  // namespace release

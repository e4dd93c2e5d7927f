/*
 * Runs the checks of an expect section against a screen and an exit status. Each line is parsed
 * into a verb with its numbers and texts, tested against a table of allowed forms, then judged on
 * the screen split into lines. A check that holds yields nothing, and one that fails yields words
 * on what was found instead. A malformed line becomes a failure of its own and the remaining lines
 * are still checked.
 */
#include "testsupport/expectations.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

namespace testsupport {

namespace {

// A check as written: its verb, then its words (a number) and texts in the
// order given.
struct Check {
    std::string verb;
    // Held with their escapes already decoded. parse_check has matched the counts of texts and
    // numbers to the verb, so failure_of indexes them without testing.
    std::vector<std::string> texts;
    std::vector<int> numbers;
};

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The quoted text that starts at line[at] (a '"'); `at` ends after it.
std::string read_quoted(const std::string& line, std::size_t& at)
{
    std::string text;
    ++at;
    while (at < line.size() && line[at] != '"') {
        char c = line[at++];
        if (c == '\\') {
            // A backslash that ends the line leaves the loop and is reported below as a missing
            // closing quote.
            if (at >= line.size()) break;
            const char e = line[at++];
            if (e == '"' || e == '\\') {
                c = e;
            } else if (e == 't') {
                c = '\t';
            } else if (e == 'x' && at + 1 < line.size() && hex_digit(line[at]) >= 0 && hex_digit(line[at + 1]) >= 0) {
                // Exactly two digits are taken: \x1b gives 1 * 16 + 11 = 27. With fewer than two,
                // the escape is reported as unknown.
                c = static_cast<char>(hex_digit(line[at]) * 16 + hex_digit(line[at + 1]));
                at += 2;
            } else {
                throw std::runtime_error(std::string("unknown escape \\") + e);
            }
        }
        text += c;
    }
    if (at >= line.size()) throw std::runtime_error("a text without its closing '\"'");
    ++at;
    return text;
}

int read_number(const std::string& word)
{
    // At most six digits keeps the value at 999999 or below, so std::stoi cannot overflow; a sign
    // is refused too.
    if (word.empty() || word.size() > 6 ||
        !std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        throw std::runtime_error("\"" + word + "\" is not a number");
    return std::stoi(word);
}

// The check of a line, or nothing for a blank or comment line. Throws
// std::runtime_error saying what is malformed.
std::optional<Check> parse_check(const std::string& line)
{
    Check check;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        // A '#' starts a comment only where a word could start; inside quotes it is ordinary text.
        if (at >= line.size() || line[at] == '#') break;
        if (line[at] == '"') {
            if (check.verb.empty()) throw std::runtime_error("a text before the name of the check");
            check.texts.push_back(read_quoted(line, at));
            // Refuses "a""b" and a comment that touches the closing quote.
            if (at < line.size() && line[at] != ' ' && line[at] != '\t')
                throw std::runtime_error("no blank after a text");
            continue;
        }
        // A quote ends a word as a blank does, so a text may follow the verb directly. std::min
        // turns "not found" into the end of the line.
        const std::size_t end = std::min(line.find_first_of(" \t\"", at), line.size());
        const std::string word = line.substr(at, end - at);
        at = end;
        if (check.verb.empty()) check.verb = word;
        else if (check.texts.empty()) check.numbers.push_back(read_number(word));
        else throw std::runtime_error("a number after a text");
    }
    if (check.verb.empty()) return {};

    struct Form {
        const char* verb;
        std::size_t numbers;
        std::size_t least_texts;
        std::size_t most_texts;
        const char* usage;
    };
    // Columns are the verb, the exact count of numbers, the least and most texts, and the usage
    // shown when a check does not fit. A new verb needs a row here and a branch in failure_of,
    // whose last lines treat whatever is left as `status`.
    static const Form forms[] = {
        {"has", 0, 1, 1, "has \"TEXT\""},
        {"contains", 0, 1, 1, "contains \"TEXT\""},
        {"lacks", 0, 1, 1, "lacks \"TEXT\""},
        {"count", 1, 1, 1, "count N \"TEXT\""},
        {"order", 0, 2, 1000, "order \"A\" \"B\" ..."},
        {"next", 0, 2, 1000, "next \"A\" \"B\" ..."},
        {"last", 0, 1, 1, "last \"TEXT\""},
        {"status", 1, 0, 0, "status N"},
    };
    for (const Form& form : forms) {
        if (check.verb != form.verb) continue;
        if (check.numbers.size() != form.numbers || check.texts.size() < form.least_texts ||
            check.texts.size() > form.most_texts)
            throw std::runtime_error(std::string("written as ") + form.usage);
        return check;
    }
    throw std::runtime_error("no check is named \"" + check.verb +
                             "\" (has, contains, lacks, count, order, next, last, status)");
}

// A final line end adds no empty line: "a\n" is one line, "a\n\nb" is three, and an empty screen
// has none.
std::vector<std::string> screen_lines(const std::string& screen)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < screen.size()) {
        const std::size_t end = screen.find('\n', at);
        if (end == std::string::npos) {
            lines.push_back(screen.substr(at));
            break;
        }
        lines.push_back(screen.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The indexes count from 0; line_numbers adds 1 when they are shown.
std::vector<std::size_t> lines_equal(const std::vector<std::string>& lines, const std::string& text)
{
    std::vector<std::size_t> found;
    for (std::size_t n = 0; n < lines.size(); ++n)
        if (lines[n] == text) found.push_back(n);
    return found;
}

// Shows five at most: seven matches on the first seven lines read "1, 2, 3, 4, 5, ...".
std::string line_numbers(const std::vector<std::size_t>& indexes)
{
    std::string text;
    for (std::size_t i = 0; i < indexes.size() && i < 5; ++i)
        text += (i ? ", " : "") + std::to_string(indexes[i] + 1);
    if (indexes.size() > 5) text += ", ...";
    return text;
}

// What was found instead when the check fails; nothing when it holds.
std::optional<std::string> failure_of(const Check& check, const std::vector<std::string>& lines, int status)
{
    // `status` has no texts, so an empty one stands in; the reference keeps the temporary alive to
    // the end of the function.
    const std::string& text = check.texts.empty() ? std::string() : check.texts[0];
    if (check.verb == "has") {
        // Compares whole lines, where `contains` and `lacks` look for the text anywhere within a
        // line.
        if (!lines_equal(lines, text).empty()) return {};
        return "no line is " + quoted(text);
    }
    if (check.verb == "contains" || check.verb == "lacks") {
        std::vector<std::size_t> holding;
        for (std::size_t n = 0; n < lines.size(); ++n)
            if (lines[n].find(text) != std::string::npos) holding.push_back(n);
        if (check.verb == "contains") {
            if (!holding.empty()) return {};
            return "no line holds " + quoted(text);
        }
        if (holding.empty()) return {};
        return "line " + line_numbers(holding) + " holds it: " + quoted(lines[holding[0]]);
    }
    if (check.verb == "count") {
        const std::vector<std::size_t> found = lines_equal(lines, text);
        // "count 0" is allowed and holds when no line equals the text.
        if (found.size() == static_cast<std::size_t>(check.numbers[0])) return {};
        return std::to_string(found.size()) + " lines are " + quoted(text) +
               (found.empty() ? "" : " (line " + line_numbers(found) + ")");
    }
    if (check.verb == "order") {
        std::size_t from = 0;
        for (std::size_t i = 0; i < check.texts.size(); ++i) {
            const auto first = lines.begin() + static_cast<std::ptrdiff_t>(from);
            const auto it = std::find(first, lines.end(), check.texts[i]);
            if (it == lines.end()) {
                if (i == 0) return "no line is " + quoted(check.texts[i]);
                return "no line " + quoted(check.texts[i]) + " after " + quoted(check.texts[i - 1]) + " (line " +
                       std::to_string(from) + ")";
            }
            // The search resumes after the matched line, so the same text given twice needs two
            // lines. A match at index 4 makes `from` 5, which is also that line's number counted
            // from 1, as the message above uses it.
            from = static_cast<std::size_t>(it - lines.begin()) + 1;
        }
        return {};
    }
    if (check.verb == "next") {
        // Any occurrence of the first text may begin the run, so a failed start does not settle
        // the check.
        const std::vector<std::size_t> starts = lines_equal(lines, text);
        if (starts.empty()) return "no line is " + quoted(text);
        std::string came;
        for (std::size_t start : starts) {
            std::size_t k = 1;
            while (k < check.texts.size() && start + k < lines.size() && lines[start + k] == check.texts[k]) ++k;
            if (k == check.texts.size()) return {};
            // Only the first start's mismatch is reported. `came` is never empty once set, because
            // quoted text has at least its two quotes.
            if (!came.empty()) continue;
            const std::size_t at = start + k;
            came = at < lines.size() ? quoted(lines[at]) + " at line " + std::to_string(at + 1)
                                     : "the end of the screen";
        }
        return "after " + quoted(text) + " (line " + line_numbers(starts) + ") came " + came;
    }
    if (check.verb == "last") {
        if (!lines.empty() && lines.back() == text) return {};
        return lines.empty() ? std::string("the screen is empty") : "the last line is " + quoted(lines.back());
    }
    // status
    if (status == check.numbers[0]) return {};
    return "the status is " + std::to_string(status);
}

}  // namespace

std::vector<FailedCheck> failed_expectations(const std::string& checks, const std::string& screen, int status)
{
    const std::vector<std::string> lines = screen_lines(screen);
    std::vector<FailedCheck> failures;
    std::size_t count = 0;
    std::size_t number = 0;
    for (const std::string& line : screen_lines(checks)) {
        // Blank and comment lines are counted as well, so the number is the line's place within
        // the section.
        ++number;
        const std::string where = "check at line " + std::to_string(number) + " of expect";
        std::optional<Check> check;
        try {
            check = parse_check(line);
        } catch (const std::runtime_error& e) {
            failures.push_back({number, "malformed " + where + ": " + line + "\n    " + e.what()});
            continue;
        }
        if (!check) continue;
        ++count;
        if (const std::optional<std::string> found = failure_of(*check, lines, status))
            failures.push_back({number, where + " failed: " + line + "\n    found: " + *found});
    }
    // A section of nothing but blanks and comments would otherwise pass without testing anything.
    // Its failure has number 0, as it belongs to no line.
    if (count == 0 && failures.empty()) failures.push_back({0, "the expect section holds no check"});
    return failures;
}

// Writes the same escapes that read_quoted decodes, so text copied from a failure message can be
// used in a check.
std::string quoted(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and give a wrong index into
        // `digits`; as unsigned, 0xc3 becomes \xc3.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte >= 0x7f) {
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace testsupport

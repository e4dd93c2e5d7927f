/*
 * Reduces a document's source to one line of plain words and looks for phrases in it.
 * document_text picks the reader by the end of the path; each reader takes out its own markup
 * first and collapses whitespace last, which also closes the gaps that removed markup leaves. A
 * manual page is read line by line, request lines through request_text and the others straight
 * through decode_escapes. No state is shared between calls. holds_phrase compares exactly, so a
 * phrase needs single blanks to be found in collapsed text.
 */
#include "release/document_text.h"

#include <cctype>
#include <string>
#include <vector>

namespace release {

namespace {

bool is_space(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }

bool ends_with(std::string_view text, std::string_view end)
{
    // The size is compared first because the subtraction would wrap round for a text shorter than
    // the ending, and substr would then throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The character a named troff glyph stands for; empty for one we do not use.
std::string glyph(std::string_view name)
{
    struct Glyph {
        std::string_view name;
        std::string_view text;
    };
    static constexpr Glyph glyphs[] = {
        {"dq", "\""},     {"aq", "'"},      {"em", "\u2014"}, {"en", "\u2013"}, {"lq", "\u201c"},
        {"rq", "\u201d"}, {"oq", "\u2018"}, {"cq", "\u2019"}, {"ti", "~"},      {"ha", "^"},
        {"rs", "\\"},     {"bu", "\u2022"}, {"mu", "\u00d7"},
    };
    for (const Glyph& g : glyphs)
        if (g.name == name) return std::string(g.text);
    // The empty result tells decode_escapes to leave the escape as written, so no glyph in the
    // table may have an empty text.
    return {};
}

// The text with troff's escapes for characters decoded and its zero-width
// escapes and comments taken out; an escape we do not know stays as it is.
std::string decode_escapes(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i++];
        // A backslash that ends the text has nothing to escape and is kept as a plain character.
        if (ch != '\\' || i == text.size()) {
            out += ch;
            continue;
        }
        const char e = text[i++];
        switch (e) {
        case '-': out += '-'; break;
        case 'e':
        case '\\': out += '\\'; break;
        case ' ':
        case '~':
        case '0': out += ' '; break;
        case '&':
        case '%':
        case ':':
        case 'c':
        case ')': break;
        // Stops before the line end, so that the main loop still copies it.
        case '"':  // a comment, to the end of the line
            while (i < text.size() && text[i] != '\n') ++i;
            break;
        case 'f':  // a change of font: \fB, \f(CW or \f[CW]
            if (i < text.size() && text[i] == '(') i += 3;
            else if (i < text.size() && text[i] == '[') i = text.find(']', i) + 1;
            else ++i;
            // A missing ']' makes find give npos, and npos + 1 wraps to 0; a name cut short can
            // leave i past the end, as "cut \f" does with 7 for a size of 6. Both drop the rest of
            // the text.
            if (i == 0 || i > text.size()) i = text.size();
            break;
        case '(':
        case '[': {
            // For '(' the name is the next two characters, so end may lie past the text. The name
            // is then shorter than two characters, matches no glyph, and end is never used to move
            // i.
            const std::size_t end = e == '(' ? i + 2 : text.find(']', i);
            const std::string_view name = text.substr(i, end == std::string_view::npos ? 0 : end - i);
            const std::string g = end == std::string_view::npos ? std::string() : glyph(name);
            // Only the backslash and bracket are written here; i still stands at the name, which
            // the main loop copies next, so "\(zz" comes out whole.
            if (g.empty()) {
                out += '\\';
                out += e;
                break;
            }
            out += g;
            i = e == '(' ? end : end + 1;
            break;
        }
        default: out += '\\'; out += e;
        }
    }
    return out;
}

// The arguments of a request line after its name: separated by blanks, a
// double-quoted one may hold blanks and "" for a quote.
std::vector<std::string> request_arguments(std::string_view rest)
{
    std::vector<std::string> args;
    std::size_t i = 0;
    while (true) {
        while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
        if (i == rest.size()) break;
        std::string arg;
        if (rest[i] == '"') {
            for (++i; i < rest.size(); ++i) {
                // A doubled quote adds one quote and goes on; a single one closes the argument:
                // "say ""so""" gives say "so".
                if (rest[i] != '"') arg += rest[i];
                else if (i + 1 < rest.size() && rest[i + 1] == '"') arg += rest[++i];
                else break;
            }
            ++i;
        } else {
            for (; i < rest.size() && rest[i] != ' ' && rest[i] != '\t'; ++i) {
                arg += rest[i];
                // Takes the character after a backslash along, so that an escaped blank does not
                // end the argument. The escape stays undecoded here.
                if (rest[i] == '\\' && i + 1 < rest.size()) arg += rest[++i];
            }
        }
        args.push_back(arg);
    }
    return args;
}

// The printed text of one request line (its leading '.' taken off).
std::string request_text(std::string_view request)
{
    const std::size_t name_end = request.find_first_of(" \t");
    const std::string_view name = request.substr(0, name_end);
    const std::string_view rest = name_end == std::string_view::npos ? "" : request.substr(name_end);
    const bool alternating =
        name == "BR" || name == "RB" || name == "BI" || name == "IB" || name == "IR" || name == "RI";
    const bool joined = name == "B" || name == "I" || name == "R" || name == "SM" || name == "SB" || name == "SH" ||
                        name == "SS" || name == "IP";
    // Requests in neither list print nothing even when they have arguments, as .TH does.
    if (!alternating && !joined) return {};
    std::string out;
    // Arguments are split before they are decoded, so a quote or blank that comes from an escape
    // such as \(dq cannot act as a delimiter.
    for (const std::string& arg : request_arguments(rest)) {
        if (joined && !out.empty()) out += ' ';
        out += decode_escapes(arg);
    }
    return out;
}

}  // namespace

std::string collapse_whitespace(std::string_view text)
{
    std::string out;
    // A blank is only noted here and written before the next visible character, so a run gives one
    // and a trailing run none; leading ones are dropped because out is still empty.
    bool blank = false;
    for (const char ch : text) {
        if (is_space(ch)) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += ch;
    }
    return out;
}

std::string markdown_text(std::string_view text)
{
    std::string out;
    for (const char ch : text)
        if (ch != '`') out += ch;
    return collapse_whitespace(out);
}

std::string troff_text(std::string_view text)
{
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line end runs to the end of the text; start then becomes size + 1,
        // which ends the loop.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) out += request_text(line.substr(1));
        else out += decode_escapes(line);
        // Keeps the last word of this line apart from the first of the next; collapsing turns it
        // into a blank.
        out += '\n';
        start = end + 1;
    }
    return collapse_whitespace(out);
}

std::string code_text(std::string_view text)
{
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && is_space(line.front())) line.remove_prefix(1);
        // At most one leader is taken off, and only at the start: "## a" keeps "# a", and "x = a
        // // b" stays whole.
        for (const std::string_view leader : {"//", "#", "*"}) {
            if (line.substr(0, leader.size()) == leader) {
                line.remove_prefix(leader.size());
                break;
            }
        }
        out += line;
        out += '\n';
        start = end + 1;
    }
    return collapse_whitespace(out);
}

std::string document_text(std::string_view path, std::string_view content)
{
    if (ends_with(path, ".md")) return markdown_text(content);
    if (ends_with(path, ".1")) return troff_text(content);
    return code_text(content);
}

bool holds_phrase(std::string_view text, std::string_view phrase)
{
    // Must come before the loop, which calls front() and back() on the phrase.
    if (phrase.empty()) return false;
    // The cast is needed because isalnum is undefined for a negative char, which a UTF-8 byte can
    // be.
    const auto word = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; };
    // A glued match does not end the search: in "16 QUIT, 6 QUIT." the "6 QUIT" at 1 follows a
    // digit, but the one at 9 stands alone.
    for (std::size_t at = text.find(phrase); at != std::string_view::npos; at = text.find(phrase, at + 1)) {
        const std::size_t end = at + phrase.size();
        const bool glued_before = word(phrase.front()) && at > 0 && word(text[at - 1]);
        const bool glued_after = word(phrase.back()) && end < text.size() && word(text[end]);
        if (!glued_before && !glued_after) return true;
    }
    return false;
}

std::size_t columns(std::string_view line)
{
    std::size_t n = 0;
    for (const char ch : line)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;  // not a continuation byte
    return n;
}

}  // namespace release

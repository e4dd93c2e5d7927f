/*
 * Turns the text of a case file into a header and a list of named sections, and back. Parsing
 * takes one line at a time, and a section is stored when the next marker or the end of the text
 * closes it. Both directions share two conventions: content that could pass for a marker carries
 * one extra backslash, and a suffix in the marker says that the content had no final line end.
 */
#include "testsupport/case_file.h"

#include <cctype>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace testsupport {

namespace {

constexpr std::string_view no_final_line_end = " (no final line end)";

struct Marker {
    std::string name;
    bool without_final_line_end = false;
};

bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The marker that the line (without its "\n") is, if it is one.
std::optional<Marker> marker_of(std::string_view line)
{
    // Seven is the shortest marker, "-- " and " --" around one character. The length test comes
    // first so that the two ends cannot overlap, as they would in "-- --", and the subtractions
    // cannot wrap.
    if (line.size() < 7 || line.substr(0, 3) != "-- " || line.substr(line.size() - 3) != " --") return {};
    std::string_view inner = line.substr(3, line.size() - 6);
    Marker marker;
    // "screen (no final line end)" gives the name "screen" with the flag set. The comparison is
    // strict so that something is left to be the name.
    if (inner.size() > no_final_line_end.size() &&
        inner.substr(inner.size() - no_final_line_end.size()) == no_final_line_end) {
        marker.without_final_line_end = true;
        inner.remove_suffix(no_final_line_end.size());
    }
    if (inner.empty()) return {};
    for (char c : inner)
        if (!is_name_char(c)) return {};
    marker.name = inner;
    return marker;
}

// Whether the line is '\' any number of times (`backslashes` or more), then "--".
bool dashes_after_backslashes(std::string_view line, std::size_t backslashes)
{
    // The writer passes 0 and adds a backslash, the reader passes 1 and removes one. So "--x" is
    // stored as "\--x" and "\--x" as "\\--x", and each comes back as it was.
    const std::size_t first = line.find_first_not_of('\\');
    return first != std::string_view::npos && first >= backslashes && line.substr(first, 2) == "--";
}

std::runtime_error error_at(const std::string& where, std::size_t line_number, const std::string& what)
{
    return std::runtime_error(where + ":" + std::to_string(line_number) + ": " + what);
}

}  // namespace

// Sections keep their order in the text, and unknown or repeated names are accepted here. An empty
// text gives an empty header and no sections.
CaseText parse_case_text(const std::string& text, const std::string& where)
{
    CaseText file;
    std::optional<Marker> open;  // the marker of the section being read
    std::string body;
    std::size_t line_number = 0;
    std::size_t marker_line = 0;

    auto close_section = [&]() {
        // At the first marker there is no section to close, only the header.
        if (!open) return;
        if (open->without_final_line_end) {
            if (body.empty() || body.back() != '\n')
                throw error_at(where, marker_line,
                               "section " + open->name +
                                   " is marked as having no final "
                                   "line end but is not followed by one");
            // This line end was added only so that the next marker could start a line; it is not
            // content.
            body.pop_back();
        }
        file.sections.push_back({open->name, body});
        body.clear();
    };

    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        // `line` is for recognising markers, `whole` keeps the line end for the content. A "\r"
        // stays in `line`, so a marker line ending in "\r\n" is rejected.
        const std::string_view line(text.data() + at, (end == std::string::npos ? text.size() : end) - at);
        const std::string_view whole(text.data() + at, next - at);
        ++line_number;
        if (line.substr(0, 2) == "--") {
            const std::optional<Marker> marker = marker_of(line);
            if (!marker)
                throw error_at(where, line_number,
                               "a line that starts with \"--\" but is no section marker "
                               "(a content line like it is written with a '\\' first)");
            // Must run before `open` and `marker_line` change, since it stores and reports under
            // the old marker.
            close_section();
            open = marker;
            marker_line = line_number;
        } else if (!open) {
            file.header += whole;
        } else if (dashes_after_backslashes(line, 1)) {
            body += whole.substr(1);
        } else {
            body += whole;
        }
        at = next;
    }
    close_section();
    return file;
}

std::string format_case_text(const CaseText& file)
{
    std::string text = file.header;
    for (const CaseSection& section : file.sections) {
        // Empty content counts as ended: it gets a plain marker with nothing below it and reads
        // back as empty.
        const bool line_end_last = section.content.empty() || section.content.back() == '\n';
        text += "-- " + section.name + (line_end_last ? "" : std::string(no_final_line_end)) + " --\n";
        std::size_t at = 0;
        while (at < section.content.size()) {
            const std::size_t end = section.content.find('\n', at);
            const std::size_t next = end == std::string::npos ? section.content.size() : end + 1;
            const std::string_view line(section.content.data() + at, next - at);
            if (dashes_after_backslashes(line, 0)) text += '\\';
            text += line;
            at = next;
        }
        if (!line_end_last) text += '\n';
    }
    return text;
}

}  // namespace testsupport

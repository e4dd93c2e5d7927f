/*
 * Splits text into records, each a run of lines ended by a blank line or the end of the text.
 * Lines are trimmed, then skipped as # comments, kept as fields, or kept as numbered problems, so
 * a malformed line does not stop the reading.
 */
#include "vectors/record_reader.h"

namespace vectors {

namespace {

std::string_view trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

std::vector<RecordLines> split_records(std::string_view text)
{
    std::vector<RecordLines> records;
    RecordLines current;
    auto finish = [&] {
        if (!current.fields.empty() || !current.problems.empty()) records.push_back(std::move(current));
        // A moved-from record has no promised contents, so a fresh one is assigned.
        current = RecordLines{};
    };
    int line_no = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++line_no;

        const std::string_view line = trimmed(raw);
        if (line.empty()) {
            finish();
            continue;
        }
        // Unlike a blank line, a comment may stand between two fields without ending the record.
        if (line.front() == '#') continue;
        if (current.fields.empty() && current.problems.empty()) current.first_line = line_no;
        const auto eq = line.find('=');
        const std::string_view name = eq == std::string_view::npos ? line : trimmed(line.substr(0, eq));
        // "= 5" is a problem, while "A =" is a field with an empty value.
        if (eq == std::string_view::npos || name.empty())
            current.problems.push_back({line_no, "not a field NAME = VALUE: " + std::string(line)});
        else current.fields.push_back({line_no, std::string(name), std::string(trimmed(line.substr(eq + 1)))});
    }
    finish();
    return records;
}

}  // namespace vectors

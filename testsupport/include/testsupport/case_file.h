// The text form of a case file: a header, then named sections, each kept
// byte for byte. It reads well in a diff:
//
//   What the case shows, in a line or two.
//   -- expect --
//   has "SELECT BY NUMBER 7"
//   -- input --
//   7
//   -- screen --
//   ...
//
// The header is every line before the first marker; no header line starts
// with "--". A marker is a whole line "-- NAME --" (NAME of letters, digits
// and '_'). A section's content is every byte after its marker line up to
// the next marker line or the end of the file, so it holds the line end of
// its last line, blank lines at its end, CR and any other byte.
//
// Two rules keep every content exact:
//   - Content that does not end with "\n" has the marker
//     "-- NAME (no final line end) --"; the writer adds one "\n" after the
//     content so that the next marker starts a line, and the reader drops it.
//   - A content line that starts with "--" after any number of '\' is
//     written with one more '\' in front, which the reader takes away; so a
//     content line never looks like a marker. Other lines are as they are.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct CaseSection {
    std::string name;
    std::string content;

    bool operator==(const CaseSection&) const = default;
};

struct CaseText {
    std::string header;  // the header lines, each with its "\n"
    std::vector<CaseSection> sections;

    bool operator==(const CaseText&) const = default;
};

// Reads the text of a case file. Throws std::runtime_error naming `where`
// and the line for a header line that starts with "--", a line starting with
// "--" that is not a well-formed marker, or a section marked as having no
// final line end whose written content does not end with its "\n".
CaseText parse_case_text(const std::string& text, const std::string& where);

// The text of a case file that parse_case_text reads back as `file`. The
// header must be empty or end with "\n".
std::string format_case_text(const CaseText& file);

}  // namespace testsupport

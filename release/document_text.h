// The running text of a document, so that a phrase can be looked for in it
// however its source wraps and marks it up: whitespace collapsed to single
// blanks, and the markup of each kind of source taken out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace release {

// Every run of blanks, tabs and line ends as one blank, none at either end.
std::string collapse_whitespace(std::string_view text);

// Markdown: the backticks of code spans taken out.
std::string markdown_text(std::string_view text);

// A manual page in troff: the text as printed, its words without the font
// changes. Lines of macros that set text in a font (.B, .I, .BR, .RB, ...)
// give their arguments (joined without blanks for the alternating ones),
// the headings of .SH and .SS their titles, other requests nothing; the
// escapes for characters (\-, \(dq, \(aq, \(em, \e, ...) the characters,
// and the zero-width ones (\&, \%, \fB, ...) nothing.
std::string troff_text(std::string_view text);

// Source code and data files: the comment leaders (//, #, *) at the start
// of each line taken out.
std::string code_text(std::string_view text);

// The text of a document at `path`, by the kind its name says: .md is
// Markdown, .1 a manual page, any other a code or data file.
std::string document_text(std::string_view path, std::string_view content);

// Whether the running text holds the phrase as words of its own: where the
// phrase starts or ends with a letter or digit, the text has none next to
// it, so "6 QUIT" is not held by "6 QUITS", nor "2.1 to 3.0 s" by "12.1 to
// 3.0 s".
bool holds_phrase(std::string_view text, std::string_view phrase);

// The columns a line takes: its characters, counted in UTF-8.
std::size_t columns(std::string_view line);

}  // namespace release

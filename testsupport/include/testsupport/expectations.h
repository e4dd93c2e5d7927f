// The checks of a case's "expect" section, which say what the case exists
// to show; they are written by hand and checked on every run beside the
// exact screen. One check a line; blank lines and everything after a '#'
// outside quotes are left out. TEXT is in double quotes, with the escapes
// \" \\ \t and \xNN (two hex digits), so that trailing blanks stay visible.
// A line of the screen is the text between two "\n" (a last line without
// one counts; CR stays in its line).
//
//   has "TEXT"            a line of the screen is TEXT
//   contains "TEXT"       a line of the screen holds TEXT
//   lacks "TEXT"          no line of the screen holds TEXT
//   count N "TEXT"        exactly N lines of the screen are TEXT
//   order "A" "B" ...     lines A, B, ... stand in this order, others between
//   next "A" "B" ...      a line A is followed at once by lines B, ...
//   last "TEXT"           the screen's last line is TEXT
//   status N              the session ends with exit status N
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

// A check that does not hold, or a section that is wrong.
struct FailedCheck {
    std::size_t line;  // of the check in the section, from 1; 0 for the whole section
    std::string what;

    bool operator==(const FailedCheck&) const = default;
};

// What is wrong with the checks against a session that showed `screen` and
// ended with `status`: for each check that fails, the check (its line in the
// section and its text) and what was found instead; for a malformed check,
// what is malformed. A section with no check at all is wrong too. Empty when
// every check holds.
std::vector<FailedCheck> failed_expectations(const std::string& checks, const std::string& screen, int status);

// TEXT written as a check writes it: in double quotes, with '"', '\\', tab
// and every other byte below 0x20 or from 0x7f escaped.
std::string quoted(const std::string& text);

}  // namespace testsupport

// A program's command line: no argument runs the dialogue; --help prints the
// program's usage and --version its name and version; anything else is
// refused.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What a program answers its command line with.
struct ProgramText {
    std::string_view name;     // begins the usage, the version line and every note
    std::string_view version;  // follows the name in the version line
    // What the program does and how to run and script it: the paragraphs
    // of --help between the usage line and the options.
    std::string_view about;
    // The program's exit statuses, one "  N  meaning" line each (and the
    // lines that carry a meaning on).
    std::string_view exit_statuses;
    // For a program that takes commands: its forms, one "NAME ..." line
    // each, shown in the usage before the form with --help and --version.
    std::string_view commands = {};
};

// The whole text of --help: the usage line, `about`, the options, the exit
// statuses and where the manual page is.
std::string usage_text(const ProgramText& program);

// Answers --help or --version on `out`, or refuses any other argument with
// one line on `err`. Returns the exit status when the program is to end
// now (ExitStatus: quit once the answer is written, io_error and the
// system's words on `err` when it could not be, unexpected_argument for an
// argument refused); nothing when there is no argument and the dialogue is
// to run.
std::optional<int> answer_command_line(int argc, const char* const* argv, const ProgramText& program,
                                       std::ostream& out, std::ostream& err);
// The same on standard output and standard error.
std::optional<int> answer_command_line(int argc, const char* const* argv, const ProgramText& program);

}  // namespace platform

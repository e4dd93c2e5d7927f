// The transcripts of a folder: each is one case file NAME.case (the text
// form is in testsupport/case_file.h) that says what the session shows, with
// its sections in this order:
//
//   A line or two of what the case shows (the header; required).
//   -- expect --    checks that must hold on every run (expectations.h);
//                   written by hand, never by tools/record; required
//   -- input --     what is typed in the session; required
//   -- clock --     vantrel's clock script for a timed run, where there is one
//   -- status --    the exit status, where it is not 0 (recorded)
//   -- screen --    the whole screen the session gives (recorded); required
//
// tools/record rewrites the screen and the status of each case from the
// build and leaves the header, expect, input and clock as they are. The
// example sessions of a program are recorded sessions too.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct Transcript {
    std::string name;
    std::filesystem::path file;   // folder/NAME.case
    std::string purpose;          // the header: what the case shows
    std::string expect;           // the checks, as written
    std::size_t expect_line = 0;  // the line of the file where they start
    std::string input;
    std::optional<std::string> clock;
    int status = 0;
    std::string screen;
};

// The case in `file`. Throws std::runtime_error naming the file for a text
// that is not a case file: sections unknown, repeated, out of order or
// missing, no header, or a status that is no exit status (0 to 255).
Transcript read_transcript(const std::filesystem::path& file);

// folder/NAME.case.
Transcript read_transcript(const std::filesystem::path& folder, std::string_view name);

// The text of the case file that read_transcript reads back as `t` (the
// status section only when the status is not 0).
std::string transcript_text(const Transcript& t);

// Every NAME.case of the folder, in the order of the names.
std::vector<Transcript> find_transcripts(const std::filesystem::path& folder);

// Checks the case's expectations against what a run of it showed and the
// status it ended with: a Google Test failure for each check that fails,
// naming the case and what it shows.
void expect_case_holds(const Transcript& t, const std::string& screen, int status);

// A name as a test name: every character but a letter or digit becomes '_'.
std::string test_name(std::string_view name);

// Names each case of INSTANTIATE_TEST_SUITE_P after its transcript.
struct TranscriptName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const
    {
        return test_name(info.param.name);
    }
};

// Shows a transcript in test output by its name.
void PrintTo(const Transcript& transcript, std::ostream* out);

// Any recorded session of a program, a transcript or an example: what is
// typed, the screen it gives and the status it ends with.
struct RecordedSession {
    std::string name;
    std::string input;
    std::string screen;
    int status = 0;
};

// Every transcript of `transcripts`, then every example of `examples`
// (tableN.txt typed, tableN.screen the screen, each ending with status 0),
// named "example_tableN".
std::vector<RecordedSession> recorded_sessions(const std::filesystem::path& transcripts,
                                               const std::filesystem::path& examples);

// Names each case of INSTANTIATE_TEST_SUITE_P after its session.
struct RecordedSessionName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const
    {
        return test_name(info.param.name);
    }
};

void PrintTo(const RecordedSession& session, std::ostream* out);

}  // namespace testsupport

// The transcripts of a folder: NAME.in is what is typed in a session,
// NAME.out the screen it must give. NAME.status, where present, holds the
// exit status the session ends with (0 without it). A program's tests may
// give other files of the same name a meaning (vantrel's NAME.clock). The
// example sessions of a program are recorded sessions too.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct Transcript {
    std::string name;
    std::filesystem::path folder;
    int status = 0;

    // folder/NAME followed by the extension (".clock", say).
    std::filesystem::path file(std::string_view extension) const;
    bool has(std::string_view extension) const;
    std::string input() const;   // NAME.in
    std::string screen() const;  // NAME.out
};

// Every NAME.in of the folder, in the order of the names. Throws
// std::runtime_error if a NAME.status holds no exit status.
std::vector<Transcript> find_transcripts(const std::filesystem::path& folder);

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

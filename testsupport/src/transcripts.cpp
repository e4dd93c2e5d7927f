/*
 * Turns case files into Transcript values and back, and checks a screen and status against the
 * checks a case holds. Reading goes through read_file and parse_case_text, then section_kinds
 * decides which sections may stand where; transcript_text writes the sections in that same order,
 * so its result can be read again. Folder searches sort their paths before reading. A case that
 * cannot be read throws with its path in the message, while a check that fails is reported to
 * gtest and the remaining checks still run.
 */
#include "testsupport/transcripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "testsupport/case_file.h"
#include "testsupport/expectations.h"
#include "testsupport/text.h"

namespace testsupport {

namespace {

// The sections of a case in the order they stand; which must be there.
struct SectionKind {
    const char* name;
    bool required;
};
// The position in this table is the rule for order: read_transcript walks it forwards and never
// goes back. A new section needs an entry here, a branch in read_transcript and a line in
// transcript_text.
constexpr SectionKind section_kinds[] = {
    {"expect", true}, {"input", true}, {"clock", false}, {"status", false}, {"screen", true},
};

int read_status(const std::string& text, const std::string& where)
{
    std::size_t used = 0;
    int status = -1;
    try {
        status = std::stoi(text, &used);
    } catch (const std::exception&) {
        // No digits and a number too large for int both end here; used == 0 then marks the failure
        // for the test below.
        used = 0;
    }
    // stoi skips blanks before the number but stops quietly after it. For "1 2" used is 1 and the
    // 2 is left over, so the text is refused; for " 2\n" only the line end is left.
    const bool rest_blank = text.find_first_not_of(" \t\r\n", used) == std::string::npos;
    if (used == 0 || !rest_blank || status < 0 || status > 255)
        throw std::runtime_error(where + ": the status section holds no exit status: " + text);
    return status;
}

}  // namespace

Transcript read_transcript(const std::filesystem::path& file)
{
    const std::string where = file.string();
    const CaseText text = parse_case_text(read_file(file), where);
    Transcript t;
    t.name = file.stem().string();
    t.file = file;
    t.purpose = text.header;
    if (t.purpose.find_first_not_of(" \t\n") == std::string::npos)
        throw std::runtime_error(where + ": no header saying what the case shows");

    std::size_t next_kind = 0;
    bool seen[std::size(section_kinds)] = {};
    for (const CaseSection& section : text.sections) {
        // The search starts after the last section matched, so one loop catches unknown, repeated
        // and misplaced names. After status next_kind is 4, so a clock is compared with screen
        // alone and runs off the end.
        std::size_t kind = next_kind;
        while (kind < std::size(section_kinds) && section.name != section_kinds[kind].name) ++kind;
        if (kind == std::size(section_kinds))
            throw std::runtime_error(where + ": section " + section.name +
                                     " is unknown, repeated or out of "
                                     "order (expect, input, clock, status, screen)");
        seen[kind] = true;
        next_kind = kind + 1;
        if (section.name == std::string("expect")) {
            t.expect = section.content;
            t.expect_line = static_cast<std::size_t>(std::count(t.purpose.begin(), t.purpose.end(), '\n')) + 2;
        }
        if (section.name == std::string("input")) t.input = section.content;
        if (section.name == std::string("clock")) t.clock = section.content;
        if (section.name == std::string("status")) t.status = read_status(section.content, where);
        if (section.name == std::string("screen")) t.screen = section.content;
    }
    for (std::size_t kind = 0; kind < std::size(section_kinds); ++kind)
        if (section_kinds[kind].required && !seen[kind])
            throw std::runtime_error(where + ": no " + section_kinds[kind].name + " section");
    return t;
}

Transcript read_transcript(const std::filesystem::path& folder, std::string_view name)
{
    return read_transcript(folder / (std::string(name) + ".case"));
}

std::string transcript_text(const Transcript& t)
{
    CaseText text{t.purpose, {{"expect", t.expect}, {"input", t.input}}};
    if (t.clock) text.sections.push_back({"clock", *t.clock});
    // Status 0 is left out; a case without the section reads back as 0.
    if (t.status != 0) text.sections.push_back({"status", std::to_string(t.status) + "\n"});
    text.sections.push_back({"screen", t.screen});
    return format_case_text(text);
}

std::vector<Transcript> find_transcripts(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".case") files.push_back(entry.path());
    // directory_iterator gives entries in no set order.
    std::sort(files.begin(), files.end());
    std::vector<Transcript> found;
    for (const std::filesystem::path& file : files) found.push_back(read_transcript(file));
    return found;
}

void expect_case_holds(const Transcript& t, const std::string& screen, int status)
{
    for (const FailedCheck& failure : failed_expectations(t.expect, screen, status)) {
        // The line of the check in the file; the section's marker for the whole section.
        const std::size_t first = std::max<std::size_t>(t.expect_line, 2);
        const std::size_t line = failure.line == 0 ? first - 1 : first + failure.line - 1;
        ADD_FAILURE_AT(t.file.string().c_str(), static_cast<int>(line)) << "case " << t.name << ", which shows:\n"
                                                                        << t.purpose << failure.what;
    }
}

std::string test_name(std::string_view name)
{
    std::string id(name);
    for (char& c : id)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return id;
}

void PrintTo(const Transcript& transcript, std::ostream* out) { *out << transcript.name; }

std::vector<RecordedSession> recorded_sessions(const std::filesystem::path& transcripts,
                                               const std::filesystem::path& examples)
{
    std::vector<RecordedSession> sessions;
    for (const Transcript& t : find_transcripts(transcripts))
        sessions.push_back({t.name, t.input, t.screen, t.status});
    std::vector<std::filesystem::path> tables;
    for (const auto& entry : std::filesystem::directory_iterator(examples))
        if (entry.path().extension() == ".txt") tables.push_back(entry.path());
    std::sort(tables.begin(), tables.end());
    for (const std::filesystem::path& table : tables) {
        std::filesystem::path screen = table;
        screen.replace_extension(".screen");
        // table1.txt becomes example_table1 and needs table1.screen beside it, or read_file
        // throws. Examples are expected to end with status 0.
        sessions.push_back({"example_" + table.stem().string(), read_file(table), read_file(screen), 0});
    }
    return sessions;
}

void PrintTo(const RecordedSession& session, std::ostream* out) { *out << session.name; }

}  // namespace testsupport

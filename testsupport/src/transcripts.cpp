#include "testsupport/transcripts.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "testsupport/text.h"

namespace testsupport {

namespace {

int read_status(const std::filesystem::path& path)
{
    const std::string text = read_file(path);
    std::size_t used = 0;
    int status = -1;
    try {
        status = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    const bool rest_blank = text.find_first_not_of(" \t\r\n", used) == std::string::npos;
    if (used == 0 || !rest_blank || status < 0 || status > 255)
        throw std::runtime_error(path.string() + " holds no exit status: " + text);
    return status;
}

}  // namespace

std::filesystem::path Transcript::file(std::string_view extension) const
{
    return folder / (name + std::string(extension));
}

bool Transcript::has(std::string_view extension) const { return std::filesystem::exists(file(extension)); }

std::string Transcript::input() const { return read_file(file(".in")); }

std::string Transcript::screen() const { return read_file(file(".out")); }

std::vector<Transcript> find_transcripts(const std::filesystem::path& folder)
{
    std::vector<Transcript> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".in") continue;
        Transcript t{entry.path().stem().string(), folder, 0};
        if (t.has(".status")) t.status = read_status(t.file(".status"));
        found.push_back(std::move(t));
    }
    std::sort(found.begin(), found.end(), [](const Transcript& a, const Transcript& b) { return a.name < b.name; });
    return found;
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
        sessions.push_back({t.name, t.input(), t.screen(), t.status});
    std::vector<std::filesystem::path> tables;
    for (const auto& entry : std::filesystem::directory_iterator(examples))
        if (entry.path().extension() == ".txt") tables.push_back(entry.path());
    std::sort(tables.begin(), tables.end());
    for (const std::filesystem::path& table : tables) {
        std::filesystem::path screen = table;
        screen.replace_extension(".screen");
        sessions.push_back({"example_" + table.stem().string(), read_file(table), read_file(screen), 0});
    }
    return sessions;
}

void PrintTo(const RecordedSession& session, std::ostream* out) { *out << session.name; }

}  // namespace testsupport

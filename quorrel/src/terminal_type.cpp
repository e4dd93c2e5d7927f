/*
 * Decides whether a terminal takes screen codes by looking up its compiled terminfo entry and
 * checking that it has a clear-screen string. The name is checked first, then the folders are
 * searched in order, and the first file that opens is the one judged. A terminal with no name, no
 * entry or an entry that cannot be parsed counts as taking none.
 */
#include "quorrel/terminal_type.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quorrel {

namespace {

constexpr int legacy_magic = 0432;     // numbers of two bytes
constexpr int extended_magic = 01036;  // numbers of four bytes
constexpr int clear_screen_index = 5;  // of the string capabilities
// Six 16-bit numbers: the magic number, then the sizes and counts of the sections.
constexpr std::size_t header_size = 12;
constexpr std::size_t largest_entry = 1 << 16;

// A little-endian 16-bit number at `at`, as the entry stores it.
int number_at(std::string_view entry, std::size_t at)
{
    // Going through unsigned char keeps a byte above 7F from being sign-extended; the final cast
    // to 16 bits is what turns FF FF into -1.
    const auto low = static_cast<unsigned char>(entry[at]);
    const auto high = static_cast<unsigned char>(entry[at + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

// The system's folders, after those the environment names.
constexpr const char* system_folders[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

std::vector<std::string> folders_to_search(const TerminfoPlaces& places)
{
    std::vector<std::string> folders;
    // Unset and empty variables are both skipped.
    if (places.terminfo && *places.terminfo) folders.emplace_back(places.terminfo);
    if (places.home && *places.home) folders.push_back(std::string(places.home) + "/.terminfo");
    if (places.terminfo_dirs) {
        const std::string_view dirs = places.terminfo_dirs;
        // The <= lets a trailing colon yield one more, empty part. "/a::/b" gives /a, the system
        // folders, then /b.
        for (std::size_t start = 0; start <= dirs.size();) {
            const std::size_t end = std::min(dirs.find(':', start), dirs.size());
            const std::string_view dir = dirs.substr(start, end - start);
            if (dir.empty()) folders.insert(folders.end(), std::begin(system_folders), std::end(system_folders));
            else folders.emplace_back(dir);
            start = end + 1;
        }
    }
    folders.insert(folders.end(), std::begin(system_folders), std::end(system_folders));
    return folders;
}

// The first entry of that name found: its bytes, or nothing.
std::optional<std::string> find_entry(std::string_view name, const TerminfoPlaces& places)
{
    // Two hex digits and the terminator. The name must not be empty, which takes_screen_codes
    // checks before calling.
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name.front()));
    for (const std::string& folder : folders_to_search(places)) {
        // Entries are filed under their first letter, or its code in hex.
        for (const std::string& sub : {std::string(1, name.front()), std::string(hex)}) {
            // For "xterm" the paths tried in a folder are x/xterm, then 78/xterm.
            std::ifstream file(folder + "/" + sub + "/" + std::string(name), std::ios::binary);
            if (!file) continue;
            std::string bytes;
            bytes.resize(largest_entry);
            file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // Cuts the buffer to what was read; a longer file is cut at largest_entry.
            bytes.resize(static_cast<std::size_t>(file.gcount()));
            return bytes;
        }
    }
    return std::nullopt;
}

}  // namespace

// Nothing means the entry cannot be parsed; false means it is well formed but has no usable
// clear-screen string.
std::optional<bool> entry_has_clear_screen(std::string_view entry)
{
    if (entry.size() < header_size) return std::nullopt;
    const int magic = number_at(entry, 0);
    if (magic != legacy_magic && magic != extended_magic) return std::nullopt;
    const int names = number_at(entry, 2), bools = number_at(entry, 4), numbers = number_at(entry, 6),
              strings = number_at(entry, 8);
    if (names < 0 || bools < 0 || numbers < 0 || strings < 0) return std::nullopt;
    // The sections follow one another: with 10 bytes of names and 5 flags, 12 + 10 + 5 = 27, and
    // the numbers start at 28.
    std::size_t at = header_size + static_cast<std::size_t>(names) + static_cast<std::size_t>(bools);
    at += at % 2;  // the numbers start on an even byte
    at += static_cast<std::size_t>(numbers) * (magic == legacy_magic ? 2 : 4);
    const std::size_t string_table = at + static_cast<std::size_t>(strings) * 2;
    // This check keeps the read of the offset below inside the entry.
    if (string_table > entry.size()) return std::nullopt;
    // Entries may stop early: a count of 5 covers only indexes 0 to 4.
    if (strings <= clear_screen_index) return false;
    // -1 for a capability the entry lacks, -2 for one cancelled.
    const int offset = number_at(entry, at + clear_screen_index * 2);
    // The string must also start inside the entry.
    return offset >= 0 && string_table + static_cast<std::size_t>(offset) < entry.size();
}

TerminfoPlaces terminfo_places_of_environment()
{
    // The pointers refer to the environment itself, so they hold only while it is unchanged.
    return {std::getenv("TERMINFO"), std::getenv("HOME"), std::getenv("TERMINFO_DIRS")};
}

bool takes_screen_codes(const char* term, const TerminfoPlaces& places)
{
    if (!term) return false;
    const std::string_view name = term;
    // The name becomes part of a path, so a slash or a dot name would lead out of the folder
    // searched.
    if (name.empty() || name == "dumb" || name.find('/') != std::string_view::npos || name == "." || name == "..")
        return false;
    const std::optional<std::string> entry = find_entry(name, places);
    return entry && entry_has_clear_screen(*entry).value_or(false);
}

}  // namespace quorrel

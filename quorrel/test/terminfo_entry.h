// Compiled terminfo entries made for tests, and a terminfo folder of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace quorrel_test {

enum class EntryFormat { legacy, extended };  // numbers of two or four bytes

inline constexpr int no_string = -1;  // a capability the entry lacks
inline constexpr int cancelled = -2;  // one cancelled

// An entry with one boolean, one number (cols#80) and `strings` string
// capabilities, all lacking but the clear-screen one (the sixth), which
// has the offset `clear` in the string table.
inline std::string terminfo_entry(EntryFormat format, int strings, int clear, std::string_view names = "test|tests")
{
    std::string bytes;
    const auto put16 = [&bytes](int n) {
        const auto u = static_cast<std::uint16_t>(n);
        bytes += static_cast<char>(u & 0xff);
        bytes += static_cast<char>(u >> 8);
    };
    const std::string table("\x1b[H\x1b[2J\0", 8);  // with its NUL
    put16(format == EntryFormat::legacy ? 0432 : 01036);
    put16(static_cast<int>(names.size()) + 1);
    put16(1);
    put16(1);
    put16(strings);
    put16(static_cast<int>(table.size()));
    bytes += names;
    bytes += '\0';
    bytes += '\1';  // am
    if (bytes.size() % 2 != 0) bytes += '\0';
    put16(80);
    if (format == EntryFormat::extended) put16(0);
    for (int n = 0; n < strings; ++n) put16(n == 5 ? clear : no_string);
    bytes += table;
    return bytes;
}

// A folder of this test process's own for terminfo entries, removed when
// the object goes.
class TerminfoFolder {
public:
    explicit TerminfoFolder(const std::string& name = "quorrel_terminfo")
        : path_(std::filesystem::temp_directory_path() / (name + "." + std::to_string(getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~TerminfoFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TerminfoFolder(const TerminfoFolder&) = delete;
    TerminfoFolder& operator=(const TerminfoFolder&) = delete;

    // Files the entry of `name` under `sub` (its first letter, or that
    // letter's code in hex, below the folder).
    void add(const std::string& sub, const std::string& name, const std::string& entry) const
    {
        std::filesystem::create_directories(path_ / sub);
        std::ofstream(path_ / sub / name, std::ios::binary) << entry;
    }

    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace quorrel_test

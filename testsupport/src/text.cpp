/*
 * Reads a file whole as bytes and does small jobs on text held in memory: splitting it at LF,
 * changing its line ends, and looking for parts in sequence.
 */
#include "testsupport/text.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    // For an empty file this inserts nothing and sets failbit on text, yet str() still gives "".
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string with_line_ends(const std::string& text, const std::string& line_end)
{
    std::string written;
    for (const char c : text) written += c == '\n' ? line_end : std::string(1, c);
    return written;
}

bool in_order(const std::string& text, const std::vector<std::string>& parts)
{
    std::size_t at = 0;
    for (const std::string& part : parts) {
        at = text.find(part, at);
        if (at == std::string::npos) return false;
        // Goes past the match, so parts cannot share characters.
        at += part.size();
    }
    return true;
}

}  // namespace testsupport

#include "testsupport/vec_file.h"

#include <fstream>
#include <stdexcept>

namespace testsupport {

namespace {

std::string trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

const std::string& VecRecord::text(const std::string& key) const
{
    const auto it = fields.find(key);
    if (it == fields.end())
        throw std::runtime_error("record at line " + std::to_string(line) + " has no field " + key);
    return it->second;
}

std::uint32_t VecRecord::hex(const std::string& key) const
{
    const std::string& value = text(key);
    std::size_t used = 0;
    const unsigned long n = std::stoul(value, &used, 16);
    if (used != value.size() || n > 0xFFFFFFFFul)
        throw std::runtime_error("field " + key + " at line " + std::to_string(line) +
                                 " is not a hexadecimal word: " + value);
    return static_cast<std::uint32_t>(n);
}

std::vector<VecRecord> read_vec_file(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);

    std::vector<VecRecord> records;
    VecRecord current;
    std::string raw;
    int line_no = 0;
    auto finish = [&] {
        if (!current.fields.empty()) records.push_back(current);
        current = VecRecord{};
    };
    while (std::getline(in, raw)) {
        ++line_no;
        const std::string line = trim(raw);
        if (line.empty()) {
            finish();
            continue;
        }
        if (line[0] == '#') continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            throw std::runtime_error(path + ":" + std::to_string(line_no) + ": not a field: " + line);
        if (current.fields.empty()) current.line = line_no;
        current.fields[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    finish();
    return records;
}

}  // namespace testsupport

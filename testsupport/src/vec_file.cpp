#include "testsupport/vec_file.h"

#include <fstream>
#include <optional>
#include <stdexcept>

#include "records/record_reader.h"

namespace testsupport {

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
    // stoul stops at the first character that is no hex digit: "12G4" gives used 2 of 4 and is
    // refused. The range test matters where unsigned long has 64 bits, as "100000000" would
    // otherwise lose its top bit in the cast.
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
    records::RecordReader reader(in);
    while (const auto lines = reader.next()) {
        // The first line at fault is named: a line that is no field, or a
        // name given a second time, whichever comes first.
        std::optional<records::LineProblem> fault;
        if (!lines->problems.empty()) fault = lines->problems.front();
        VecRecord record;
        record.line = lines->first_line;
        for (const records::FieldLine& f : lines->fields) {
            if (!record.fields.emplace(f.name, f.value).second) {
                if (!fault || f.line < fault->line) fault = records::LineProblem{f.line, f.name + " is given twice"};
                break;
            }
        }
        if (fault) throw std::runtime_error(path + ":" + std::to_string(fault->line) + ": " + fault->what);
        records.push_back(std::move(record));
    }
    if (reader.too_long_line() != 0)
        throw std::runtime_error(path + ":" + std::to_string(reader.too_long_line()) + ": line too long");
    return records;
}

}  // namespace testsupport

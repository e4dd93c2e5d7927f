// Test vectors as plain records: "Key = Value" lines, a blank line between
// records, "#" starting a comment line; read by the record reader of
// records/, each record as a map of its fields.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct VecRecord {
    int line = 0;  // line of the record's first field, for failure messages
    std::map<std::string, std::string> fields;

    // The field's text; throws std::runtime_error, naming the record's
    // line and the key, if it is missing.
    const std::string& text(const std::string& key) const;
    // The field read as hexadecimal (no prefix).
    std::uint32_t hex(const std::string& key) const;
    bool has(const std::string& key) const { return fields.count(key) != 0; }
};

// Reads every record of a file; throws std::runtime_error if it cannot be
// read, a line is not a field or a field is given twice in a record (naming
// the first such line).
std::vector<VecRecord> read_vec_file(const std::string& path);

}  // namespace testsupport

// Reading a file of records: the lines of each record with their numbers,
// and the lines that are no field. Blank lines end a record; comment lines
// ("#" after any blanks) belong to none and end none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vectors {

struct FieldLine {
    int line = 0;
    std::string name;   // without the blanks around it
    std::string value;  // without the blanks around it
};

struct LineProblem {
    int line = 0;
    std::string what;
};

struct RecordLines {
    int first_line = 0;
    std::vector<FieldLine> fields;
    std::vector<LineProblem> problems;  // lines of the record that are no field
};

// Every record of the text, in order. A carriage return before a line end
// belongs to the line end.
std::vector<RecordLines> split_records(std::string_view text);

}  // namespace vectors

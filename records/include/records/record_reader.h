// Reading a file of records as a stream, one record at a time: the lines of
// each record with their numbers, and the lines that are no field. Blank
// lines end a record; comment lines ("#" after any blanks) belong to none
// and end none. The tests' tables and maa-vectors' check both read through
// it.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace records {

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

// The longest line a record file may hold, its line end not counted. A
// record's line is some twenty bytes; the limit keeps a file without line
// ends (/dev/zero) from being held whole. A comment line may be longer: it
// is passed over as it streams, whatever its length.
inline constexpr std::size_t max_record_line = 4096;

// The records of a stream, one at a time. A carriage return before a line
// end belongs to the line end.
class RecordReader {
public:
    // `lines_before`: the lines already taken from the stream, for the numbers.
    explicit RecordReader(std::istream& in, int lines_before = 0) : in_(in), line_no_(lines_before) {}

    // The next record; nothing at the end of the input or at a line longer
    // than max_record_line that is no comment, which ends the reading (see
    // too_long_line).
    std::optional<RecordLines> next();

    // The number of the line that was too long; 0 when none was.
    int too_long_line() const { return too_long_line_; }
    // The number of lines read so far.
    int lines_read() const { return line_no_; }
    // The bytes taken from the stream so far.
    std::size_t bytes_read() const { return bytes_read_; }

private:
    // The next line without its line end; nothing at the end or a line too
    // long. A comment line past the limit is given as "#".
    std::optional<std::string_view> next_line();
    // More of the stream after the bytes not yet taken; false at its end.
    bool fill();
    // Passes over the rest of a long comment line, up to its line end.
    void skip_rest_of_line();

    std::istream& in_;
    // The stream is read in large pieces straight from its buffer; the
    // lines are views of this buffer, from begin_ to end_.
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    std::size_t bytes_read_ = 0;
    std::size_t last_fields_ = 0;  // the fields of the record read before
    int line_no_;
    int too_long_line_ = 0;
    bool ended_ = false;
};

// Every record of the text, in order (for texts held whole, as the tests' own).
std::vector<RecordLines> split_records(std::string_view text);

}  // namespace records

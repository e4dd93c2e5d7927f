#include "vectors/check.h"

#include <sstream>
#include <vector>

#include "records/record_reader.h"
#include "vectors/fields.h"
#include "vectors/json_check.h"
#include "vectors/record_writer.h"
#include "vectors/vector_record.h"

namespace vectors {

namespace {

std::string counted(std::size_t n, std::string_view one, std::string_view many)
{
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

struct Tally {
    std::size_t vectors = 0, values = 0;
    std::size_t differing_values = 0, differing_vectors = 0;
    std::size_t malformed = 0;
    std::size_t other_records = 0;  // of no whole authentication
};

std::string summary(const Tally& t)
{
    if (t.vectors == 0 && t.malformed == 0) return "No vector to check.\n";
    if (t.differing_values == 0 && t.malformed == 0)
        return "All " + counted(t.values, "value", "values") + " of " + counted(t.vectors, "vector", "vectors") +
               " held.\n";
    std::string line = "Not all held: ";
    line += counted(t.differing_values, "value", "values") + " of " + std::to_string(t.values) + " differ";
    line += " (in " + std::to_string(t.differing_vectors) + " of " + counted(t.vectors, "vector", "vectors") +
            " checked)";
    if (t.malformed != 0)
        line += "; " + counted(t.malformed, "malformed record", "malformed records") + " not checked";
    return line + ".\n";
}

// A record with none of J, K and a message is not meant as a whole
// authentication (a record of one operation, as the tables of products,
// conditioning, prelude and step give).
bool is_other_record(const records::RecordLines& lines)
{
    for (const records::FieldLine& f : lines.fields)
        if (f.name == "J" || f.name == "K" || f.name == "M" || f.name == "BLOCKS" ||
            (f.name.size() > 1 && f.name[0] == 'M' && f.name[1] >= '1' && f.name[1] <= '9'))
            return false;
    return true;
}

// The reports of such records are held back, up to this many records,
// until a whole authentication shows that the file is meant as vectors;
// a file of none of them is told so in one line.
constexpr std::size_t held_back_records = 64;

bool check_records(std::istream& in, int lines_before, Authenticator authenticate, const ReportSink& report,
                   const CheckProgress& progress)
{
    Tally tally;
    std::size_t number = 0;
    std::vector<std::string> held;  // the reports of other records held back
    bool holding = true;
    auto release = [&] {
        for (const std::string& line : held) report(line);
        held.clear();
        holding = false;
    };
    records::RecordReader reader(in, lines_before);
    while (const auto lines = reader.next()) {
        ++number;
        if (progress && number % 1000 == 0) progress(number);
        const std::string vector_name = "vector " + std::to_string(number);
        const ReadVector read = read_vector(*lines);
        if (!read.vector) {
            ++tally.malformed;
            const bool other = is_other_record(*lines);
            tally.other_records += other;
            if (holding && (!other || held.size() >= held_back_records)) release();
            for (const records::LineProblem& p : read.problems) {
                std::string line = "line " + std::to_string(p.line) + ": " + vector_name + ": " + p.what + "\n";
                if (holding) held.push_back(std::move(line));
                else report(line);
            }
            continue;
        }
        if (holding) release();
        ++tally.vectors;
        // Only the values given are looked up: a record of a million
        // blocks that gives Z costs its steps, not three million names.
        const Authentication computed = authenticate(read.vector->message);

        bool differs = false;
        for (const GivenValue& given : read.vector->values) {
            ++tally.values;
            const Word want = value_named(computed, given.name).value();  // read_vector takes no other name
            if (given.value == want) continue;
            differs = true;
            ++tally.differing_values;
            report(vector_name + ": " + given.name + " is " + hex8(given.value) + ", expected " + hex8(want) +
                   " (line " + std::to_string(given.line) + ")\n");
        }
        if (differs) ++tally.differing_vectors;
    }
    const bool only_others = holding && tally.vectors == 0 && tally.other_records != 0 &&
                             tally.other_records == tally.malformed && reader.too_long_line() == 0;
    if (only_others) {
        report("The file holds no whole authentication: its " + counted(tally.other_records, "record", "records") +
               " give no key J, K and message; check reads only records of a key, a message (M1 to Mn, or M "
               "and BLOCKS) and values of its authentication.\n");
        return false;
    }
    if (holding) release();
    if (const int line = reader.too_long_line()) {
        report("line " + std::to_string(line) + ": longer than " + std::to_string(records::max_record_line) +
               " bytes, which no record's line is; the check stops there.\n");
        ++tally.malformed;  // the record it is in
        report(summary(tally));
        return false;
    }
    report(summary(tally));
    return tally.vectors != 0 && tally.differing_values == 0 && tally.malformed == 0;
}

}  // namespace

bool check_stream(std::istream& in, Authenticator authenticate, const ReportSink& report,
                  const CheckProgress& progress)
{
    // The blanks before the first other byte tell the form; the line ends
    // among them count for the record form's line numbers.
    int lines_before = 0;
    std::streambuf& buf = *in.rdbuf();
    for (int c = buf.sgetc(); c == ' ' || c == '\t' || c == '\r' || c == '\n'; c = buf.snextc())
        lines_before += c == '\n';
    if (buf.sgetc() == '{') return check_json_stream(in, authenticate, report, progress);
    return check_records(in, lines_before, authenticate, report, progress);
}

CheckOutcome check_vectors(std::string_view text, Authenticator authenticate)
{
    std::istringstream in{std::string(text)};
    CheckOutcome outcome;
    outcome.all_held = check_stream(in, authenticate, [&outcome](std::string_view line) { outcome.report += line; });
    return outcome;
}

}  // namespace vectors

// maa-vectors' check on arbitrary bytes as the file given to it: the record
// reader and the check against the core, or, for a file whose first byte
// that is not a blank is "{", the JSON check. Whatever the file, the report
// of records is lines in the order of the file, each naming a line of it
// and a vector, and ends with the summary, which counts the vectors, values
// and records reported and says all held exactly when the outcome does (or
// is the one line that says the file holds no whole authentication). The
// records that read as vectors, written again with the core's own values as
// generate writes them, must then all hold. The report of JSON is a line
// for each test that fails, each naming its tcId or place, then the line
// that ends a file that is no file of tests, if any, or the lines of the
// file's shape, and the summary, which counts the tests so reported.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "records/record_reader.h"
#include "vectors/check.h"
#include "vectors/core_authenticator.h"
#include "vectors/fields.h"
#include "vectors/record_writer.h"
#include "vectors/vector_record.h"

#include <regex>
#include <sstream>

namespace {

using namespace records;
using namespace vectors;

// A file of a few KB may ask for a million blocks in each of its records.
// Past this many blocks an input's messages are not computed but given
// zero values: the reading and the report are the same, and each input
// costs bounded work. An input whose messages come to more blocks than
// read_blocks in all is passed over: merely holding them takes seconds
// under the sanitizers.
constexpr std::size_t computed_blocks = 1 << 16;
constexpr std::size_t read_blocks = 1 << 24;
std::size_t blocks_left = 0;

Authentication budgeted_core(const Message& message)
{
    if (message.blocks.size() > blocks_left) {
        blocks_left = 0;
        Authentication zeros;
        zeros.after_block.resize(message.blocks.size());
        return zeros;
    }
    blocks_left -= message.blocks.size();
    return authenticate_with_core(message);
}

// A decimal number from 1 to max without leading zeros at the start of
// text, and the rest of the text after it.
std::optional<std::size_t> leading_number(std::string_view& text, std::size_t max)
{
    std::size_t n = 0, digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9' && digits < 10) {
        n = n * 10 + static_cast<std::size_t>(text[digits] - '0');
        ++digits;
    }
    if (digits == 0 || digits > 9 || text[0] == '0' || n < 1 || n > max) return std::nullopt;
    text.remove_prefix(digits);
    return n;
}

bool take(std::string_view& text, std::string_view prefix)
{
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::vector<std::string_view> report_lines(std::string_view report)
{
    std::vector<std::string_view> lines;
    while (!report.empty()) {
        const auto end = report.find('\n');
        require(end != std::string_view::npos, "every line of the report ends in a line end");
        lines.push_back(report.substr(0, end));
        report.remove_prefix(end + 1);
    }
    return lines;
}

// What the reader made of each record of the file, in order, and the
// messages of the first vectors, up to a number of blocks in all.
struct Records {
    std::vector<RecordLines> lines;
    std::vector<bool> is_vector;
    std::size_t vectors = 0, values = 0;  // in the records that are vectors
    std::vector<Message> messages;        // of the first vectors
    int too_long_line = 0;                // a line past the limit, which ends the reading
    std::size_t others = 0;               // records without J, K and a message
};

// Nothing where the messages come to more than read_blocks.
std::optional<Records> read_records(std::string_view text, std::size_t blocks_kept)
{
    Records r;
    std::istringstream in{std::string(text)};
    RecordReader reader(in);
    while (auto record = reader.next()) r.lines.push_back(std::move(*record));
    r.too_long_line = reader.too_long_line();
    for (const RecordLines& lines : r.lines) {
        bool other = true;
        for (const FieldLine& f : lines.fields)
            if (f.name == "J" || f.name == "K" || f.name == "BLOCKS" ||
                (f.name.size() > 1 && f.name[0] == 'M' && f.name[1] >= '1' && f.name[1] <= '9'))
                other = false;
        r.others += other;
    }
    std::size_t blocks_read = 0;
    for (const RecordLines& lines : r.lines) {
        ReadVector read = read_vector(lines);
        r.is_vector.push_back(read.vector.has_value());
        if (!read.vector) continue;
        ++r.vectors;
        r.values += read.vector->values.size();
        const std::size_t blocks = read.vector->message.blocks.size();
        blocks_read += blocks;
        if (blocks_read > read_blocks) return std::nullopt;
        if (blocks > blocks_kept) blocks_kept = 0;
        if (blocks_kept == 0) continue;
        blocks_kept -= blocks;
        r.messages.push_back(std::move(read.vector->message));
    }
    return r;
}

// The end of a summary line judged against the file's own inputs.
constexpr std::string_view own_inputs = " Judged against its own inputs only.";

std::string counted(std::size_t n, std::string_view one, std::string_view many)
{
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// A line of the report before the summary: "line N: vector V: ..." for a
// problem of malformed record V, "vector V: NAME is ..., expected ...
// (line N)" for a value of vector V that differs. Gives N.
struct Named {
    std::size_t line = 0, vector = 0;
    bool value = false;
};

Named named(std::string_view line, std::size_t lines, const Records& records)
{
    Named n;
    const std::size_t last = records.lines.size();
    if (take(line, "line ")) {
        const auto at = leading_number(line, lines);
        require(at.has_value(), "a problem names a line of the file");
        require(take(line, ": vector "), "a problem names its vector after its line");
        const auto v = leading_number(line, last);
        require(v.has_value(), "a problem names a record of the file");
        require(!records.is_vector[*v - 1], "a problem is in a record that is no vector");
        require(*at >= static_cast<std::size_t>(records.lines[*v - 1].first_line),
                "a problem is on its record's lines");
        require(take(line, ": ") && !line.empty(), "a problem says what is wrong");
        n.line = *at;
        n.vector = *v;
        return n;
    }
    require(take(line, "vector "), "a report line names a vector or a line");
    const auto v = leading_number(line, last);
    require(v.has_value(), "a value's line names a record of the file");
    require(records.is_vector[*v - 1], "a value's line names a vector read");
    require(take(line, ": "), "a vector's number is followed by a colon");
    const auto is = line.find(" is ");
    require(is != std::string_view::npos && is > 0, "a value's line names the field");
    line.remove_prefix(is + 4);
    require(line.size() > 34 && line.substr(8, 11) == ", expected " && line.substr(27, 7) == " (line ",
            "a value's line gives both values and its line");
    line.remove_prefix(34);
    const auto at = leading_number(line, lines);
    require(at.has_value() && line == ")", "a value's line ends with a line of the file");
    n.line = *at;
    n.vector = *v;
    n.value = true;
    return n;
}

void check_report(const CheckOutcome& outcome, std::size_t lines, const Records& records)
{
    const std::vector<std::string_view> report = report_lines(outcome.report);
    require(!report.empty(), "the report has a summary line");
    if (report.size() == 1 && report[0].rfind("The file holds no whole authentication: ", 0) == 0) {
        require(records.vectors == 0 && records.too_long_line == 0 && records.others == records.lines.size() &&
                    !records.lines.empty(),
                "a file is told to hold no whole authentication when no record has J, K or a message");
        require(!outcome.all_held, "such a file does not hold");
        return;
    }

    std::size_t previous_line = 0, differing = 0, differing_vectors = 0, last_differing = 0;
    std::size_t end = report.size() - 1;  // the report lines before the summary
    if (records.too_long_line != 0) {
        require(end >= 1 && report[end - 1] == "line " + std::to_string(records.too_long_line) +
                                                   ": longer than 4096 bytes, which no record's line is; the check "
                                                   "stops there.",
                "a line past the limit is reported before the summary");
        --end;
    }
    for (std::size_t i = 0; i < end; ++i) {
        const Named n = named(report[i], lines, records);
        require(n.line >= previous_line, "the report is in the order of the file");
        previous_line = n.line;
        if (!n.value) continue;
        ++differing;
        if (n.vector != last_differing) ++differing_vectors;
        last_differing = n.vector;
    }

    const std::size_t malformed = records.lines.size() - records.vectors + (records.too_long_line != 0 ? 1 : 0);
    std::string summary;
    if (records.lines.empty() && malformed == 0) {
        summary = "No vector to check.";
    } else if (records.vectors == 0 && malformed == 1 && records.lines.empty()) {
        summary = "Not all held: 0 values of 0 differ (in 0 of 0 vectors checked); 1 malformed record not checked.";
    } else if (differing == 0 && malformed == 0) {
        summary = "All " + counted(records.values, "value", "values") + " of " +
                  counted(records.vectors, "vector", "vectors") + " held.";
    } else {
        summary = "Not all held: " + counted(differing, "value", "values") + " of " + std::to_string(records.values) +
                  " differ (in " + std::to_string(differing_vectors) + " of " +
                  counted(records.vectors, "vector", "vectors") + " checked)";
        if (malformed != 0)
            summary += "; " + counted(malformed, "malformed record", "malformed records") + " not checked";
        summary += ".";
    }
    // Without tests asked, the summary says the file was judged against its own inputs.
    if (!(records.lines.empty() && malformed == 0) && records.too_long_line == 0) summary += std::string(own_inputs);
    require(report.back() == summary, "the summary counts the vectors, values and records reported");
    require(outcome.all_held == (records.vectors != 0 && differing == 0 && malformed == 0),
            "all held exactly when every record is a vector whose values held");
}

std::size_t line_count(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text) n += c == '\n';
    return n + (!text.empty() && text.back() != '\n');
}

// The JSON check: every line before the summary names a test ("tcId N: "
// or "group G, test N: ") or a fault of the file's shape; the summary
// counts the tests reported.
void check_json_report(const CheckOutcome& outcome)
{
    const std::vector<std::string_view> report = report_lines(outcome.report);
    require(!report.empty(), "the report has a summary line");
    // A file that ends the check (not JSON, no tests, a test too long).
    if (outcome.end == CheckEnd::unreadable) {
        require(!outcome.all_held, "a file that is no file of tests does not hold");
        return;
    }
    std::size_t named = 0, problems = 0;
    for (std::size_t i = 0; i + 1 < report.size(); ++i) {
        std::string_view line = report[i];
        if (take(line, "tcId ") || take(line, "group ")) {
            const auto colon = line.find(": ");
            require(colon != std::string_view::npos && colon > 0 && line.size() > colon + 2,
                    "a test's line says what is wrong");
            ++named;
        } else {
            require(take(line, "The ") || take(line, "numberOfTests ") || take(line, "testGroups "),
                    "a line that names no test is of the file's shape");
            ++problems;
        }
    }
    const std::string summary(report.back());
    static const std::regex all("All ([0-9]+) tests? passed(, but the file is not of the schema's shape \\(([0-9]+) "
                                "problems? above\\))?\\. Judged against its own inputs only\\.");
    static const std::regex not_all("Not all passed: ([0-9]+) of ([0-9]+) tests? passed, ([0-9]+) failed(, ([0-9]+) "
                                    "malformed tests? not judged)?\\. Judged against its own inputs only\\.");
    std::smatch m;
    if (std::regex_match(summary, m, all)) {
        require(named == 0, "all passed when no test is reported");
        require(m[3].matched ? std::stoull(m.str(3)) == problems : problems == 0,
                "the summary counts the problems of the file's shape");
        require(outcome.all_held == (m.str(1) != "0" && problems == 0),
                "all held when all passed in a file of its shape");
        return;
    }
    require(std::regex_match(summary, m, not_all), "the summary says all passed or not all");
    require(!outcome.all_held, "a report of failures does not hold");
    const auto number = [&m](std::size_t i) { return m[i].matched ? std::stoull(m.str(i)) : 0ull; };
    require(number(3) + number(5) == named, "every test that failed or is malformed is reported once");
    require(number(1) + number(3) + number(5) == number(2), "the tests passed, failed and malformed are all of them");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The check is given the whole file; a byte-order mark at its start is
    // passed over by the check, and the model here reads the file without it.
    const std::string_view whole(reinterpret_cast<const char*>(data), size);
    std::string_view text = whole;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && (text[first] == '{' || text[first] == '[')) {
        // A chain of many links costs its computations however short the
        // file: those of more than a thousand are left to the tests.
        for (auto at = text.find("links"); at != std::string_view::npos; at = text.find("links", at + 1)) {
            const auto digits = text.find_first_of("0123456789", at);
            if (digits != std::string_view::npos && digits < at + 12 &&
                text.find_first_not_of("0123456789", digits) - digits > 3)
                return 0;
        }
        blocks_left = computed_blocks;
        check_json_report(check_vectors(whole, budgeted_core));
        return 0;
    }
    const std::optional<Records> read = read_records(text, computed_blocks / 16);
    if (!read) return 0;
    const Records& records = *read;

    blocks_left = computed_blocks;
    const CheckOutcome outcome = check_vectors(whole, budgeted_core);
    check_report(outcome, line_count(text), records);

    // The first vectors read, with every value the core gives them, V, X
    // and Y after every block in every other record.
    std::string rewritten;
    std::size_t vectors = 0, values = 0;
    for (const Message& message : records.messages) {
        std::vector<Field> fields = message_fields(message);
        const std::vector<Field> given =
            value_fields(authenticate_with_core(message), vectors % 2 ? Detail::every_block : Detail::last_block);
        fields.insert(fields.end(), given.begin(), given.end());
        values += given.size();
        append_record(rewritten, ++vectors, "rewritten", fields);
    }
    if (vectors == 0) return 0;
    blocks_left = computed_blocks;
    const CheckOutcome again = check_vectors(rewritten, budgeted_core);
    require(again.all_held, "the vectors as the core wrote them all hold");
    require(again.report == "All " + counted(values, "value", "values") + " of " +
                                counted(vectors, "vector", "vectors") + " held." + std::string(own_inputs) + "\n",
            "the summary counts every value and vector written");
    return 0;
}

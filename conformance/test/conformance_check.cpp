/*
 * Compares the values of one checker with a published table and leaves the outcomes in a
 * tab-separated file. Check loads the records and wraps them in Rows; a Row looks up a field,
 * marks it as used, compares it, fails the running test on a mismatch and passes the outcome back
 * to its Check. The outcomes gather in memory and are written by the destructor, so the file
 * appears when the Check goes out of scope. Call expect_every_field_used after the last
 * comparison, because it reports whatever has not been named by then.
 */
#include "conformance/test/conformance_check.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace conformance {

namespace {

// The buffer holds 15 characters and the terminator; eight hexadecimal digits fit, and snprintf
// would cut a longer result.
std::string format_word(const char* pattern, Word w)
{
    char text[16];
    std::snprintf(text, sizeof text, pattern, static_cast<unsigned>(w));
    return text;
}

// A text in double quotes, its line ends shown as \n.
std::string in_quotes(const std::string& text)
{
    std::string quoted = "\"";
    // Showing line ends as \n also keeps a detail that quotes screen text on a single line of the
    // outcome file.
    for (const char c : text) quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
    return quoted + "\"";
}

// A typed operand as a number; nothing if the text is not one.
std::optional<unsigned long> typed_number(const std::string& text, int base)
{
    if (text.empty()) return std::nullopt;
    std::size_t used = 0;
    try {
        // stoul stops at the first character that is no digit of the base, so the length it used
        // is compared with the whole text: "12x" uses 2 of 3 characters and is refused. It throws
        // when there are no digits or the number is too large, and both end as nothing.
        const unsigned long n = std::stoul(text, &used, base);
        if (used != text.size()) return std::nullopt;
        return n;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::string plain_hex(Word w) { return format_word("%X", w); }
std::string eight_digits(Word w) { return format_word("%08X", w); }

std::string byte_groups(Word w)
{
    // 0xD2 becomes "000000D2" and then "00 00 00 D2 ". The closing blank belongs to the format, so
    // groups of several words can be joined directly.
    const std::string h = eight_digits(w);
    return h.substr(0, 2) + " " + h.substr(2, 2) + " " + h.substr(4, 2) + " " + h.substr(6, 2) + " ";
}

std::string data_dir() { return CONFORMANCE_DATA_DIR; }

std::string numbered(std::string name, int n)
{
    name += std::to_string(n);
    return name;
}

std::vector<Word> message_blocks(Row& row)
{
    // A record with BLOCKS repeats the single word M that many times. Otherwise M1, M2 and so on
    // are read up to the first missing number, so a field after a gap is not taken and stays
    // unused.
    if (row.has("BLOCKS")) return std::vector<Word>(static_cast<std::size_t>(row.count("BLOCKS")), row.word("M"));
    std::vector<Word> blocks;
    for (int i = 1; row.has(numbered("M", i)); ++i) blocks.push_back(row.word(numbered("M", i)));
    return blocks;
}

Row::Row(Check& check, const testsupport::VecRecord& record, std::string name)
    : check_(check), record_(record), name_(std::move(name))
{
}

std::string Row::id(const std::string& field) const { return name_.empty() ? field : name_ + " " + field; }

Word Row::word(const std::string& field)
{
    used_.insert(field);
    return record_.hex(field);
}

int Row::count(const std::string& field)
{
    used_.insert(field);
    const auto n = typed_number(record_.text(field), 10);
    // The upper limit also ensures that the cast to int fits. A malformed count throws, since it
    // is an error in the table's data and not a mismatch of the checker.
    if (!n || *n > 32767)
        throw std::runtime_error("Table " + std::to_string(check_.table()) + " " + id(field) +
                                 " is not a decimal count: " + record_.text(field));
    return static_cast<int>(*n);
}

void Row::expect(const std::string& field, Word actual)
{
    const Word expected = word(field);
    const bool held = actual == expected;
    const std::string detail =
        check_.checker() + " gives " + eight_digits(actual) + ", the table has " + eight_digits(expected);
    if (!held) ADD_FAILURE() << "Table " << check_.table() << ", " << id(field) << ": " << detail;
    check_.value(id(field), held, held ? "" : detail);
}

void Row::expect_shown(const std::vector<std::string>& fields, const std::string& label,
                       const std::optional<std::string>& shown)
{
    std::string expected, names;
    // The fields are formatted and joined into one text: with byte_groups, D2 and 1 give "00 00 00
    // D2 00 00 00 01 ". The comparison is of the whole text, so a difference in one word marks all
    // the listed fields as not held. An absent text equals no expected text and fails too.
    for (const auto& field : fields) {
        expected += check_.format()(word(field));
        names += (names.empty() ? "" : " and ") + id(field);
    }
    const bool held = shown == expected;
    const std::string detail = shown ? check_.checker() + " has " + in_quotes(*shown) + " after " + in_quotes(label) +
                                           " where the table's value reads " + in_quotes(expected)
                                     : check_.checker() + " has no " + in_quotes(label) +
                                           " where the table's value " + in_quotes(expected) + " belongs";
    if (!held) ADD_FAILURE() << "Table " << check_.table() << ", " << names << ": " << detail;
    for (const auto& field : fields) check_.value(id(field), held, held ? "" : detail);
}

void Row::expect_typed(const std::string& field, const std::string& label, const std::optional<std::string>& typed,
                       Typed how)
{
    // Only Typed::count reads the table's field as decimal; the other two read it as a hexadecimal
    // word. The typed text is hexadecimal only for Typed::word. So a table value of D2 is matched
    // by "D2" as a word and by "210" as a number. A missing or unreadable answer yields no number
    // and never matches.
    const unsigned long expected = how == Typed::count ? static_cast<unsigned long>(count(field)) : word(field);
    const auto number = typed ? typed_number(*typed, how == Typed::word ? 16 : 10) : std::nullopt;
    const bool held = number == expected;
    const std::string detail =
        check_.checker() + ": " +
        (typed ? "the session types " + in_quotes(*typed) + " after " + in_quotes(label) + ", the table has " +
                     record_.text(field)
               : "the session does not answer " + in_quotes(label) + " with the table's " + record_.text(field));
    if (!held) ADD_FAILURE() << "Table " << check_.table() << ", operand " << id(field) << ": " << detail;
    check_.operand(id(field), held, held ? "" : detail);
}

std::vector<std::string> Row::unused() const
{
    std::vector<std::string> names;
    // Relies on word and count, which the expect methods go through, to mark fields. Asking with
    // has does not mark one.
    for (const auto& [field, value] : record_.fields)
        if (used_.count(field) == 0) names.push_back(id(field));
    return names;
}

Check::Check(int table, std::string checker, WordFormat shows)
    : table_(table), checker_(std::move(checker)), format_(shows)
{
    records_ = testsupport::read_vec_file(data_dir() + "/table" + std::to_string(table) + ".vec");
    // Without records there would be nothing to compare and the check would pass without testing
    // anything, so an empty table throws.
    if (records_.empty()) throw std::runtime_error("table " + std::to_string(table) + " has no records");
    // Tables of several records name them as the standard lays them out.
    const std::string kind = table == 4 ? "column" : "row";
    // Each Row keeps a reference to its record and to this Check, so records_ must be complete
    // before this loop and must not grow or shrink afterwards. A lone record gets an empty name,
    // which makes its ids plain field names.
    for (std::size_t i = 0; i < records_.size(); ++i)
        rows_.emplace_back(*this, records_[i], records_.size() == 1 ? "" : kind + " " + std::to_string(i + 1));
}

Row& Check::only_row()
{
    if (rows_.size() != 1)
        throw std::runtime_error("table " + std::to_string(table_) + " has " + std::to_string(rows_.size()) +
                                 " records, one expected");
    return rows_.front();
}

void Check::expect_every_field_used()
{
    for (const auto& row : rows_)
        for (const auto& id : row.unused()) {
            ADD_FAILURE() << "Table " << table_ << ", " << id << ": the " << checker_ << " check does not use it";
            // Stored as a value that did not hold, so the gap reaches the summary as well as the
            // test's own output.
            value(id, false, "not checked by " + checker_);
        }
}

// Like value and operand below, this only stores the outcome. It does not fail the test; the
// caller has to do that itself.
void Check::replay(bool held, const std::string& detail) { outcomes_.push_back({"replay", "session", held, detail}); }

void Check::value(const std::string& id, bool held, const std::string& detail)
{
    outcomes_.push_back({"value", id, held, detail});
}

void Check::operand(const std::string& id, bool held, const std::string& detail)
{
    outcomes_.push_back({"operand", id, held, detail});
}

namespace {

// A file of outcomes in the directory that the summary reads, in place of
// one of the same name from before.
std::ofstream outcome_file(std::string name)
{
    namespace fs = std::filesystem;
    const fs::path dir = CONFORMANCE_RESULTS_DIR;
    std::error_code ignored;
    // The overload with an error code does not throw, which matters because this runs inside a
    // destructor. If the directory cannot be made, the stream fails to open and the writes have no
    // effect.
    fs::create_directories(dir, ignored);
    // Checker names may contain blanks: "quorrel procedures" on table 4 gives
    // table4.quorrel_procedures.tsv.
    for (char& c : name)
        if (c == ' ') c = '_';
    return std::ofstream(dir / name, std::ios::trunc);
}

}  // namespace

// One line an outcome: kind, table, checker, id, 1 or 0, detail, separated
// by tabs. The summary reads every file of the directory.
Check::~Check()
{
    // The table and checker together form the file name, so two Checks that share both would
    // replace each other's outcomes; keep the checker names distinct within a table.
    std::ofstream out = outcome_file("table" + std::to_string(table_) + "." + checker_ + ".tsv");
    for (const auto& o : outcomes_)
        out << o.kind << '\t' << table_ << '\t' << checker_ << '\t' << o.id << '\t' << (o.held ? 1 : 0) << '\t'
            << o.detail << '\n';
}

// The same line with the kind "shipped" and no table; the id is the number
// of vectors.
void record_shipped(const std::string& what, std::size_t vectors, bool held, const std::string& detail)
{
    // The two tabs in a row leave the table column empty, so the line has the same six columns as
    // the others. The temporary stream is closed at the end of the statement, which puts the line
    // on file at once.
    outcome_file("shipped." + what + ".tsv")
        << "shipped\t\t" << what << '\t' << vectors << '\t' << (held ? 1 : 0) << '\t' << detail << '\n';
}

}  // namespace conformance

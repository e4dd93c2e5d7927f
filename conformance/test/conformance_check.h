// One checker's pass over one published table: every value compared is
// named by its table, record and field, and the outcome of each is kept for
// the closing summary of the conformance run.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "testsupport/vec_file.h"

namespace conformance {

using Word = std::uint32_t;

// How a program shows a word: vantrel "D2", quorrel "00 00 00 D2 ".
using WordFormat = std::string (*)(Word);
std::string plain_hex(Word w);     // upper-case hexadecimal without leading zeros
std::string byte_groups(Word w);   // four two-digit groups, each followed by a blank
std::string eight_digits(Word w);  // "000000D2", for messages

class Check;

// One record of the table, as seen by one checker.
class Row {
public:
    Row(Check& check, const testsupport::VecRecord& record, std::string name);

    bool has(const std::string& field) const { return record_.has(field); }
    // A given value of the table (an operand), read as a word or as a
    // decimal count. Marks the field as used.
    Word word(const std::string& field);
    int count(const std::string& field);

    // The checker computed `actual` for the field.
    void expect(const std::string& field, Word actual);
    // The program showed `shown` after `label` (nothing: the label did not
    // appear) where the fields stand, one after the other, in the checker's
    // format.
    void expect_shown(const std::vector<std::string>& fields, const std::string& label,
                      const std::optional<std::string>& shown);
    // How an operand is typed and how the table gives it: a word in
    // hexadecimal; a count in decimal; a word typed as a decimal number.
    enum class Typed { word, count, number };
    // The session typed `typed` after `label` where the table gives the
    // operand.
    void expect_typed(const std::string& field, const std::string& label, const std::optional<std::string>& typed,
                      Typed how = Typed::word);

    // Fields of the record that no call above has named.
    std::vector<std::string> unused() const;

private:
    std::string id(const std::string& field) const;

    Check& check_;
    const testsupport::VecRecord& record_;
    std::string name_;  // "row 2", "column 1", or empty for a table of one record
    std::set<std::string> used_;
};

class Check {
public:
    // `checker` names who computes or shows the values: "core", "quorrel
    // procedures", "vantrel screen", ... The table is read from its data file.
    Check(int table, std::string checker, WordFormat shows = eight_digits);
    ~Check();  // writes the outcomes for the summary
    Check(const Check&) = delete;
    Check& operator=(const Check&) = delete;

    std::vector<Row>& rows() { return rows_; }
    Row& only_row();
    // Fails the test for every field of the data that this checker did not
    // take as operand or check: one that computes every value calls it.
    void expect_every_field_used();

    // An example session replayed: its screen was as recorded, or not.
    void replay(bool held, const std::string& detail);

    // Recorded by Row.
    void value(const std::string& id, bool held, const std::string& detail);
    void operand(const std::string& id, bool held, const std::string& detail);

    int table() const { return table_; }
    const std::string& checker() const { return checker_; }
    WordFormat format() const { return format_; }

private:
    int table_;
    std::string checker_;
    WordFormat format_;
    std::vector<testsupport::VecRecord> records_;
    std::vector<Row> rows_;
    struct Outcome {
        std::string kind, id;
        bool held;
        std::string detail;
    };
    std::vector<Outcome> outcomes_;
};

// What a test did to the shipped vectors ("regenerated", "checked"), how
// many vectors it took in and whether they held, kept for the summary.
void record_shipped(const std::string& what, std::size_t vectors, bool held, const std::string& detail);

// A numbered field: numbered("X", 2) is "X2".
std::string numbered(std::string name, int n);

// The blocks of a table's message: M1, M2, ... or M repeated BLOCKS times.
std::vector<Word> message_blocks(Row& row);

// The exponents of the powers of J1 and of K1 that the prelude forms, each
// with MUL1 and again with MUL2 (the fields J1_n_MUL1, J1_n_MUL2, ...).
inline constexpr int j1_exponents[] = {2, 4, 6, 8};
inline constexpr int k1_exponents[] = {2, 4, 5, 7, 9};

// The directory of the published tables (conformance/).
std::string data_dir();

}  // namespace conformance

#include "vectors/vector_record.h"

#include "records/quoted_text.h"
#include "vectors/fields.h"
#include "vectors/hex_word.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>

namespace vectors {

namespace {

// A count in decimal from 1 to max_checked_blocks, without leading zeros.
std::optional<std::size_t> count(std::string_view text)
{
    if (text.empty() || text.size() > 7 || text.front() == '0') return std::nullopt;
    std::size_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    if (n > max_checked_blocks) return std::nullopt;
    return n;
}

// The block that a name like "M3" or "X12" gives for its letter.
std::optional<std::size_t> block_of(std::string_view name, char letter)
{
    if (name.size() < 2 || name.front() != letter) return std::nullopt;
    return count(name.substr(1));
}

bool is_value_name(std::string_view name)
{
    static const std::set<std::string_view> fixed = {"X0",  "Y0",  "V0",  "W",   "S", "T",
                                                     "X_S", "Y_S", "X_T", "Y_T", "Z"};
    return fixed.count(name) != 0 || block_of(name, 'V') || block_of(name, 'X') || block_of(name, 'Y');
}

}  // namespace

std::optional<std::uint64_t> test_id_of(std::string_view text)
{
    if (text.empty() || text.size() > 20 || text.front() == '0') return std::nullopt;
    std::uint64_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (n > (UINT64_MAX - digit) / 10) return std::nullopt;
        n = n * 10 + digit;
    }
    return n;
}

ReadVector read_vector(const records::RecordLines& record, bool values_required)
{
    ReadVector out;
    // Copied by insert, not assigned: GCC 12 for s390x warns of a null in the
    // assignment's destruction of the empty vector.
    out.problems.insert(out.problems.end(), record.problems.begin(), record.problems.end());
    auto problem = [&out](int line, std::string what) { out.problems.push_back({line, std::move(what)}); };

    std::map<std::string, int> seen;  // name -> its line
    std::optional<Word> j, k, repeated;
    std::optional<std::size_t> repeats;
    int repeats_line = 0;
    std::map<std::size_t, Word> numbered;  // M1 to Mn
    VectorRecord vector;
    std::vector<std::pair<std::size_t, const records::FieldLine*>> block_values;

    for (const records::FieldLine& f : record.fields) {
        if (const auto [at, fresh] = seen.emplace(f.name, f.line); !fresh) {
            problem(f.line,
                    records::quoted(f.name) + " is given twice (first on line " + std::to_string(at->second) + ")");
            continue;
        }
        if (f.name == "TCID") {
            vector.tc_id = test_id_of(f.value);
            if (!vector.tc_id)
                problem(f.line, "TCID = " + records::quoted(f.value) +
                                    " is not a test id, a whole number in decimal from 1 to 18446744073709551615");
            continue;
        }
        if (f.name == "BLOCKS") {
            repeats = count(f.value);
            repeats_line = f.line;
            if (!repeats)
                problem(f.line, "BLOCKS = " + records::quoted(f.value) + " is not a count from 1 to " +
                                    std::to_string(max_checked_blocks));
            continue;
        }
        const bool known =
            f.name == "J" || f.name == "K" || f.name == "M" || block_of(f.name, 'M') || is_value_name(f.name);
        if (!known) {
            problem(f.line, "no field is named " + records::quoted(f.name));
            continue;
        }
        const std::optional<Word> word = hex_word(f.value);
        if (!word) {
            problem(f.line,
                    f.name + " = " + records::quoted(f.value) + " is not a word of one to eight hexadecimal digits");
            continue;
        }
        if (f.name == "J") j = word;
        else if (f.name == "K") k = word;
        else if (f.name == "M") repeated = word;
        else if (const auto block = block_of(f.name, 'M')) numbered[*block] = *word;
        else vector.values.push_back({f.line, f.name, *word});
    }

    // A field that is given but not a word has its report; it is not also
    // missing. Nor is one when a line of the record is no field: that line
    // may be the field, and its report names it.
    const bool lines_unread = !record.problems.empty();
    if (!seen.count("J") && !lines_unread) problem(record.first_line, "the record has no J");
    if (!seen.count("K") && !lines_unread) problem(record.first_line, "the record has no K");
    bool block_unread = false;
    for (const auto& [name, line] : seen)
        if (name == "M" ? !repeated : block_of(name, 'M') && !numbered.count(*block_of(name, 'M')))
            block_unread = true;
    bool message_known = true;
    if (block_unread) {
        message_known = false;
    } else if (repeats && !repeated) {
        problem(repeats_line, "BLOCKS without M");
        message_known = false;
    } else if (repeated && !numbered.empty()) {
        problem(record.first_line, "the record gives both M with BLOCKS and M1 to Mn");
        message_known = false;
    } else if (repeated) {
        if (repeats) vector.message.blocks.assign(*repeats, *repeated);
        else if (!seen.count("BLOCKS")) problem(seen["M"], "M without BLOCKS");
        message_known = repeats.has_value();
    } else if (numbered.empty()) {
        if (!lines_unread) problem(record.first_line, "the record has no message (M1 to Mn)");
        message_known = false;
    } else {
        std::size_t expected = 1;
        for (const auto& [block, word] : numbered) {
            if (block != expected) {
                problem(seen[block_field('M', block)],
                        block_field('M', block) + " follows no " + block_field('M', expected));
                message_known = false;
                break;
            }
            vector.message.blocks.push_back(word);
            ++expected;
        }
    }

    const std::size_t n = vector.message.blocks.size();
    for (const GivenValue& v : vector.values) {
        const auto block = block_of(v.name, v.name.front());  // none for X0, Y0, V0, X_S, ...
        if (block && message_known && *block > n)
            problem(v.line, v.name + " is past the message's last block, M" + std::to_string(n));
    }
    const bool value_named =
        std::any_of(seen.begin(), seen.end(), [](const auto& s) { return is_value_name(s.first); });
    if (!value_named && values_required) problem(record.first_line, "the record gives no value to check");

    std::stable_sort(out.problems.begin(), out.problems.end(),
                     [](const records::LineProblem& a, const records::LineProblem& b) { return a.line < b.line; });
    if (out.problems.empty()) {
        vector.message.j = *j;
        vector.message.k = *k;
        out.vector = std::move(vector);
    }
    return out;
}

}  // namespace vectors

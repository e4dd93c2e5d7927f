#include "vectors/vector_record.h"

#include "records/quoted_text.h"
#include "vectors/fields.h"
#include "vectors/hex_word.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace vectors {

namespace {

// A count in decimal from 1 to max_checked_blocks, without leading zeros.
// Inline, as it is called for every numbered name of a file of vectors.
inline std::optional<std::size_t> count(std::string_view text)
{
    if (text.empty() || text.size() > 7 || text.front() == '0') return std::nullopt;
    // Every digit tested at once at the end: a test each mispredicts.
    std::size_t n = 0;
    unsigned bad = 0;
    for (const char c : text) {
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        bad |= static_cast<unsigned>(digit > 9);
        n = n * 10 + digit;
    }
    if (bad != 0 || n > max_checked_blocks) return std::nullopt;
    return n;
}

// The block that a name like "M3" or "X12" gives for its letter.
std::optional<std::size_t> block_of(std::string_view name, char letter)
{
    if (name.size() < 2 || name.front() != letter) return std::nullopt;
    return count(name.substr(1));
}

// A field's name as the reader tells them apart: one of the fixed names,
// a numbered one (M, V, X or Y and a block), or another.
enum Fixed : std::size_t {
    tcid,
    blocks_count,
    j_key,
    k_key,
    m_repeated,
    x0,
    y0,
    v0,
    w,
    s,
    t,
    xs,
    ys,
    xt,
    yt,
    z,
    fixed_names
};
constexpr std::string_view fixed_name[fixed_names] = {"TCID", "BLOCKS", "J", "K",   "M",   "X0",  "Y0",  "V0",
                                                      "W",    "S",      "T", "X_S", "Y_S", "X_T", "Y_T", "Z"};
struct NameKind {
    std::size_t fixed = fixed_names;  // fixed_names: not a fixed name
    int letter = -1;                  // 0 to 3 for M, V, X, Y with `block`
    std::size_t block = 0;
};

NameKind kind_of(std::string_view name)
{
    NameKind kind;
    if (name.empty()) return kind;
    int letter = -1;
    switch (name.front()) {
    case 'M': letter = 0; break;
    case 'V': letter = 1; break;
    case 'X': letter = 2; break;
    case 'Y': letter = 3; break;
    default: break;
    }
    if (letter >= 0)
        if (const auto block = block_of(name, name.front())) {
            kind.letter = letter;
            kind.block = *block;
            return kind;
        }
    for (std::size_t i = 0; i < fixed_names; ++i)
        if (name == fixed_name[i]) kind.fixed = i;
    return kind;
}

bool is_value(const NameKind& kind) { return kind.letter > 0 || (kind.fixed >= x0 && kind.fixed < fixed_names); }

// The line of each numbered name seen, by letter and block, kept from record
// to record and cleared entry by entry, so a record costs its own fields only.
struct NumberedLines {
    std::vector<int> line[4];
    std::vector<Word> m;  // M1 to Mn's words

    int& at(int letter, std::size_t block)
    {
        auto& l = line[letter];
        if (l.size() <= block) l.resize(block + 1, 0);
        return l[block];
    }
};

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

    // Where each name was first seen: the fixed names, the numbered ones,
    // and any other (rare: each is a problem).
    int fixed_line[fixed_names] = {};
    thread_local NumberedLines numbered_lines;
    NumberedLines& numbered = numbered_lines;
    std::map<std::string, int, std::less<>> other_seen;
    std::vector<std::size_t> m_blocks;  // the numbered blocks given as words, in the record's order
    bool value_named = false, block_unread = false;

    std::optional<Word> j, k, repeated;
    std::optional<std::size_t> repeats;
    int repeats_line = 0;
    VectorRecord vector;
    vector.values.reserve(16);
    m_blocks.reserve(record.fields.size());

    // The entries of the numbered names seen, cleared when the record is read.
    std::vector<std::pair<int, std::size_t>> to_clear;
    to_clear.reserve(record.fields.size());
    struct Clear {
        const std::vector<std::pair<int, std::size_t>>& seen;
        NumberedLines& numbered;
        ~Clear()
        {
            for (const auto& [letter, block] : seen) numbered.line[letter][block] = 0;
        }
    } clear{to_clear, numbered};

    for (const records::FieldLine& f : record.fields) {
        const NameKind kind = kind_of(f.name);
        int* first = kind.letter >= 0            ? &numbered.at(kind.letter, kind.block)
                     : kind.fixed != fixed_names ? &fixed_line[kind.fixed]
                                                 : nullptr;
        if (first == nullptr) {
            if (const auto [at, fresh] = other_seen.emplace(f.name, f.line); !fresh) {
                problem(f.line, records::quoted(f.name) + " is given twice (first on line " +
                                    std::to_string(at->second) + ")");
                continue;
            }
        } else if (*first != 0) {
            problem(f.line,
                    records::quoted(f.name) + " is given twice (first on line " + std::to_string(*first) + ")");
            continue;
        } else {
            *first = f.line;
            if (kind.letter >= 0) to_clear.emplace_back(kind.letter, kind.block);
        }
        value_named = value_named || is_value(kind);
        if (kind.fixed == tcid) {
            vector.tc_id = test_id_of(f.value);
            if (!vector.tc_id)
                problem(f.line, "TCID = " + records::quoted(f.value) +
                                    " is not a test id, a whole number in decimal from 1 to 18446744073709551615");
            continue;
        }
        if (kind.fixed == blocks_count) {
            repeats = count(f.value);
            repeats_line = f.line;
            if (!repeats)
                problem(f.line, "BLOCKS = " + records::quoted(f.value) + " is not a count from 1 to " +
                                    std::to_string(max_checked_blocks));
            continue;
        }
        if (first == nullptr) {
            problem(f.line, "no field is named " + records::quoted(f.name));
            continue;
        }
        const std::optional<Word> word = hex_word(f.value);
        if (!word) {
            problem(f.line,
                    f.name + " = " + records::quoted(f.value) + " is not a word of one to eight hexadecimal digits");
            // A block given but not read: the message is not known.
            block_unread = block_unread || kind.letter == 0 || kind.fixed == m_repeated;
            continue;
        }
        if (kind.fixed == j_key) j = word;
        else if (kind.fixed == k_key) k = word;
        else if (kind.fixed == m_repeated) repeated = word;
        else if (kind.letter == 0) {
            if (numbered.m.size() <= kind.block) numbered.m.resize(kind.block + 1);
            numbered.m[kind.block] = *word;
            m_blocks.push_back(kind.block);
        } else vector.values.push_back({f.line, f.name, *word});
    }

    // A field that is given but not a word has its report; it is not also
    // missing. Nor is one when a line of the record is no field: that line
    // may be the field, and its report names it.
    const bool lines_unread = !record.problems.empty();
    if (fixed_line[j_key] == 0 && !lines_unread) problem(record.first_line, "the record has no J");
    if (fixed_line[k_key] == 0 && !lines_unread) problem(record.first_line, "the record has no K");
    bool message_known = true;
    if (block_unread) {
        message_known = false;
    } else if (repeats && !repeated) {
        problem(repeats_line, "BLOCKS without M");
        message_known = false;
    } else if (repeated && !m_blocks.empty()) {
        problem(record.first_line, "the record gives both M with BLOCKS and M1 to Mn");
        message_known = false;
    } else if (repeated) {
        if (repeats) vector.message.blocks.assign(*repeats, *repeated);
        else if (fixed_line[blocks_count] == 0) problem(fixed_line[m_repeated], "M without BLOCKS");
        message_known = repeats.has_value();
    } else if (m_blocks.empty()) {
        if (!lines_unread) problem(record.first_line, "the record has no message (M1 to Mn)");
        message_known = false;
    } else {
        // M1 to Mn without a gap; else the first block after the first gap.
        std::size_t n = 0;
        while (n < m_blocks.size() && n + 1 < numbered.line[0].size() && numbered.line[0][n + 1] != 0) ++n;
        if (n == m_blocks.size()) {
            vector.message.blocks.assign(numbered.m.begin() + 1,
                                         numbered.m.begin() + static_cast<std::ptrdiff_t>(n) + 1);
        } else {
            std::size_t after = 0;
            for (const std::size_t b : m_blocks)
                if (b > n + 1 && (after == 0 || b < after)) after = b;
            problem(numbered.line[0][after], block_field('M', after) + " follows no " + block_field('M', n + 1));
            message_known = false;
            // The blocks before the gap, as the message read so far.
            vector.message.blocks.assign(numbered.m.begin() + 1,
                                         numbered.m.begin() + static_cast<std::ptrdiff_t>(n) + 1);
        }
    }

    const std::size_t n = vector.message.blocks.size();
    for (const GivenValue& v : vector.values) {
        const auto block = block_of(v.name, v.name.front());  // none for X0, Y0, V0, X_S, ...
        if (block && message_known && *block > n)
            problem(v.line, v.name + " is past the message's last block, M" + std::to_string(n));
    }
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

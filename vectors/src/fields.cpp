/*
 * Flattens a message or an authentication into a list of named words, finds one word by its name,
 * and tells where two authentications first differ. The list runs in the order prelude, blocks,
 * coda, so with equal block counts the first unequal entry is the earliest step at which two
 * computations part. Names count blocks from 1 while the vectors count from 0, so the code shifts
 * by one between them. The block names that value_fields makes are the ones value_named accepts,
 * so both must change together.
 */
#include "vectors/fields.h"

#include <algorithm>

namespace vectors {

std::string block_field(char letter, std::size_t block) { return letter + std::to_string(block); }

std::vector<Field> message_fields(const Message& message)
{
    std::vector<Field> fields{{"J", message.j}, {"K", message.k}};
    for (std::size_t i = 0; i < message.blocks.size(); ++i)
        fields.push_back({block_field('M', i + 1), message.blocks[i]});
    return fields;
}

std::vector<Field> value_fields(const Authentication& a, Detail detail)
{
    std::vector<Field> fields{{"X0", a.x0}, {"Y0", a.y0}, {"V0", a.v0}, {"W", a.w}, {"S", a.s}, {"T", a.t}};
    const std::size_t n = a.after_block.size();
    // The short form starts at the last block, so with n = 5 the loop runs once, for X5 and Y5,
    // instead of from 1 to 5. With no blocks first is 1 and n is 0, so the loop is skipped and i -
    // 1 can't wrap around.
    const std::size_t first = detail == Detail::every_block || n == 0 ? 1 : n;
    for (std::size_t i = first; i <= n; ++i) {
        const BlockValues& b = a.after_block[i - 1];
        if (detail == Detail::every_block) fields.push_back({block_field('V', i), b.v});
        fields.push_back({block_field('X', i), b.x});
        fields.push_back({block_field('Y', i), b.y});
    }
    fields.push_back({"X_S", a.x_s});
    fields.push_back({"Y_S", a.y_s});
    fields.push_back({"X_T", a.x_t});
    fields.push_back({"Y_T", a.y_t});
    fields.push_back({"Z", a.z});
    return fields;
}

std::optional<Word> value_named(const Authentication& a, std::string_view name)
{
    static constexpr struct {
        std::string_view name;
        Word Authentication::*value;
    } fixed[] = {{"X0", &Authentication::x0},   {"Y0", &Authentication::y0},   {"V0", &Authentication::v0},
                 {"W", &Authentication::w},     {"S", &Authentication::s},     {"T", &Authentication::t},
                 {"X_S", &Authentication::x_s}, {"Y_S", &Authentication::y_s}, {"X_T", &Authentication::x_t},
                 {"Y_T", &Authentication::y_t}, {"Z", &Authentication::z}};
    // Fixed names go first, so X0, Y0 and V0 are found here before the block names refuse a
    // leading zero.
    for (const auto& f : fixed)
        if (name == f.name) return a.*f.value;

    // Vi, Xi or Yi: a block from 1 to the last, without leading zeros.
    if (name.size() < 2 || name[1] == '0') return std::nullopt;
    std::size_t block = 0;
    for (const char c : name.substr(1)) {
        // Testing block before it grows keeps the product from overflowing: with 12 blocks, X999
        // reaches 99 and is refused at its third 9.
        if (c < '0' || c > '9' || block > a.after_block.size()) return std::nullopt;
        block = block * 10 + static_cast<std::size_t>(c - '0');
    }
    if (block == 0 || block > a.after_block.size()) return std::nullopt;
    const BlockValues& b = a.after_block[block - 1];
    switch (name.front()) {
    case 'V': return b.v;
    case 'X': return b.x;
    case 'Y': return b.y;
    default: return std::nullopt;
    }
}

namespace {

bool same_words(const Authentication& a, const Authentication& b)
{
    const auto same_block = [](const BlockValues& p, const BlockValues& q) {
        return p.v == q.v && p.x == q.x && p.y == q.y;
    };
    // The sizes are compared before std::equal, which is given no end for the second range and
    // would read past a shorter one.
    return a.x0 == b.x0 && a.y0 == b.y0 && a.v0 == b.v0 && a.w == b.w && a.s == b.s && a.t == b.t &&
           a.after_block.size() == b.after_block.size() &&
           std::equal(a.after_block.begin(), a.after_block.end(), b.after_block.begin(), same_block) &&
           a.x_s == b.x_s && a.y_s == b.y_s && a.x_t == b.x_t && a.y_t == b.y_t && a.z == b.z;
}

}  // namespace

std::optional<Difference> first_difference(const Authentication& first, const Authentication& second)
{
    // The names are made only for a difference: generate compares every
    // vector, and naming every value would cost more than computing it.
    if (same_words(first, second)) return std::nullopt;
    const std::vector<Field> a = value_fields(first, Detail::every_block);
    const std::vector<Field> b = value_fields(second, Detail::every_block);
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i].value != b[i].value) return Difference{a[i].name, a[i].value, b[i].value};
    if (a.size() != b.size())
        return Difference{"the number of blocks", static_cast<Word>(a.size()), static_cast<Word>(b.size())};
    return std::nullopt;
}

}  // namespace vectors

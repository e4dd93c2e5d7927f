/*
 * Writes records as text: a blank line, a # heading, then NAME = VALUE lines with each word as
 * eight hex digits. append_record appends piece by piece. append_vector_record first enlarges the
 * string by an upper bound, fills it through a Cursor that checks no bounds, then cuts it to the
 * length written, so a line added there must be counted in the room too.
 */
#include "vectors/record_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vectors {

std::string hex8(Word value)
{
    std::string text(8, '0');
    put_hex8(text.data(), value);
    return text;
}

void append_record(std::string& out, std::size_t number, std::string_view kind, const std::vector<Field>& fields,
                   std::uint64_t tc_id)
{
    out += "\n# vector ";
    out += std::to_string(number);
    out += ": ";
    out += kind;
    out += '\n';
    if (tc_id != 0) {
        out += "TCID = ";
        out += std::to_string(tc_id);
        out += '\n';
    }
    for (const Field& field : fields) {
        out += field.name;
        out += " = ";
        out += hex8(field.value);
        out += '\n';
    }
}

namespace {

// Writes into room made beforehand; `end` is where the text ends.
class Cursor {
public:
    explicit Cursor(char* at) : at_(at) {}
    void text(std::string_view t)
    {
        std::memcpy(at_, t.data(), t.size());
        at_ += t.size();
    }
    // Twenty characters hold the largest 64-bit number, 18446744073709551615.
    void decimal(std::uint64_t n) { at_ = std::to_chars(at_, at_ + 20, n).ptr; }
    // "NAME = XXXXXXXX\n"
    void field(std::string_view name, Word value)
    {
        text(name);
        text(" = ");
        put_hex8(at_, value);
        at_[8] = '\n';
        at_ += 9;
    }
    // "X12 = XXXXXXXX\n"
    void block_field(char letter, std::size_t block, Word value)
    {
        *at_++ = letter;
        decimal(block);
        text(" = ");
        put_hex8(at_, value);
        at_[8] = '\n';
        at_ += 9;
    }
    char* end() const { return at_; }

private:
    char* at_;
};

std::size_t decimal_digits(std::size_t n)
{
    std::size_t d = 1;
    for (; n >= 10; n /= 10) ++d;
    return d;
}

}  // namespace

void append_vector_record(std::string& out, std::size_t number, std::string_view kind, bool label_tc_id,
                          std::uint32_t tc_id, const Message& message, const Authentication* values, Detail detail)
{
    // The room the record takes at most: its lines, each block's field with
    // as many digits as the last block's number.
    const std::size_t blocks = std::max(message.blocks.size(), values == nullptr ? 0 : values->after_block.size());
    // Letter, digits, " = ", hex digits and newline: with 12 blocks, 1 + 2 + 3 + 8 + 1 = 15 bytes.
    const std::size_t block_line = 1 + decimal_digits(blocks) + 3 + 8 + 1;
    const std::size_t word_line = 3 + 3 + 8 + 1;
    // 64 covers the fixed text of the heading and TCID line. 2 * 20 covers the decimals: number
    // takes up to 20 digits, and tc_id, written at most twice, up to 10 each time.
    std::size_t room = 64 + kind.size() + 2 * 20 + 2 * word_line + message.blocks.size() * block_line;
    if (values != nullptr)
        room += 11 * word_line + (detail == Detail::every_block ? 3 * values->after_block.size() : 2) * block_line;
    const std::size_t start = out.size();
    out.resize(start + room);
    // Taken after resize, which may move the buffer; out must not grow while c is in use.
    Cursor c(out.data() + start);
    c.text("\n# vector ");
    c.decimal(number);
    c.text(": ");
    c.text(kind);
    if (label_tc_id) {
        c.text(", tcId ");
        c.decimal(tc_id);
    }
    c.text("\n");
    if (tc_id != 0) {
        c.text("TCID = ");
        c.decimal(tc_id);
        c.text("\n");
    }
    c.field("J", message.j);
    c.field("K", message.k);
    for (std::size_t i = 0; i < message.blocks.size(); ++i) c.block_field('M', i + 1, message.blocks[i]);
    if (values != nullptr) {
        const Authentication& a = *values;
        c.field("X0", a.x0);
        c.field("Y0", a.y0);
        c.field("V0", a.v0);
        c.field("W", a.w);
        c.field("S", a.s);
        c.field("T", a.t);
        // As value_fields: every block, or the last one alone.
        const std::size_t n = a.after_block.size();
        // With three blocks, every_block runs i from 1 to 3, and otherwise i is 3 alone. With no
        // blocks first is 1, so the loop is skipped and i - 1 never wraps.
        const std::size_t first = detail == Detail::every_block || n == 0 ? 1 : n;
        for (std::size_t i = first; i <= n; ++i) {
            const BlockValues& b = a.after_block[i - 1];
            if (detail == Detail::every_block) c.block_field('V', i, b.v);
            c.block_field('X', i, b.x);
            c.block_field('Y', i, b.y);
        }
        c.field("X_S", a.x_s);
        c.field("Y_S", a.y_s);
        c.field("X_T", a.x_t);
        c.field("Y_T", a.y_t);
        c.field("Z", a.z);
    }
    out.resize(static_cast<std::size_t>(c.end() - out.data()));
}

}  // namespace vectors

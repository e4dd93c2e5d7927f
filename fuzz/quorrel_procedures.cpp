// quorrel's byte-cell procedures on arbitrary cell values and operand
// places. Where every operand cell holds 0 to 255, each result must be the
// same operation on whole words; with other cells, the procedures must stay
// defined and keep the ranges that procedures.h states.
#include <array>
#include <cstddef>
#include <cstdint>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_check.h"
#include "maa_test/reference.h"
#include "quorrel/cells.h"
#include "quorrel/procedures.h"

namespace {

using namespace quorrel;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

// Words a procedure may take as operand or result: all but the fixed places
// l, u, carry and PAT that the procedures write on their own.
constexpr std::array<Base, 36> free_words = {8,   12,  20,  24,  28,  36,  40,  44,  48,  52,  56,  60,
                                             64,  68,  72,  76,  80,  84,  88,  92,  96,  100, 104, 108,
                                             112, 116, 120, 124, 128, 132, 136, 140, 144, 148, 152, 156};

Base pick_word(FuzzedDataProvider& in) { return free_words[in.ConsumeIntegralInRange<std::size_t>(0, 35)]; }

bool is_free(Base w)
{
    for (Base f : free_words)
        if (f == w) return true;
    return false;
}

// The first free word from a picked one on, cyclically, that is the second
// word of a pair of free words and, when `apart_from` is given, shares no
// cell with the pair there (byt takes the same pair or another one).
Base pick_pair(FuzzedDataProvider& in, Base apart_from = -100)
{
    const std::size_t start = in.ConsumeIntegralInRange<std::size_t>(0, 35);
    for (std::size_t n = 0; n < free_words.size(); ++n) {
        const Base second = free_words[(start + n) % free_words.size()];
        const bool apart = second >= apart_from + 8 || second + 8 <= apart_from;
        if (is_free(second + 4) && apart) return second;
    }
    return base::y;  // not reached: (Y, X) and (J, K) lie apart
}

// A cell value: mostly a byte, sometimes anything.
std::int32_t pick_cell(FuzzedDataProvider& in)
{
    if (in.ConsumeBool()) return in.ConsumeIntegral<std::int32_t>();
    return in.ConsumeIntegral<std::uint8_t>();
}

bool is_byte(std::int32_t c) { return c >= 0 && c <= 255; }

bool well_formed(const Cells& cell, Base w)
{
    for (int k = 0; k < 4; ++k)
        if (!is_byte(at(cell, w + k))) return false;
    return true;
}

bool all_bytes(const Cells& cell, Base from, int n)
{
    for (int k = 0; k < n; ++k)
        if (!is_byte(at(cell, from + k))) return false;
    return true;
}

// The value of a word whose cells may lie outside 0 to 255: the sum of
// cell(k) * 256^k modulo 2^64.
u64 signed_value(const Cells& cell, Base w)
{
    u64 value = 0;
    for (int k = 3; k >= 0; --k) value = value * 256u + static_cast<u64>(static_cast<std::int64_t>(at(cell, w + k)));
    return value;
}

bool small_cells(const Cells& cell, Base w)
{
    for (int k = 0; k < 4; ++k)
        if (at(cell, w + k) <= -(1 << 14) || at(cell, w + k) >= (1 << 14)) return false;
    return true;
}

u32 carry_word(const Cells& cell) { return word_value(cell, base::carry); }

struct Conditioned {
    u32 first, second, pattern;
};

// Every 00 or FF byte of the pair, from the top byte of the first word
// down, sets its bit of the pattern and becomes itself XOR the pattern so
// far.
Conditioned whole_word_byt(u32 first, u32 second)
{
    const u64 pair = (u64{first} << 32) | second;
    u64 out = 0;
    u32 p = 0;
    for (int i = 0; i < 8; ++i) {
        u32 byte = static_cast<u32>(pair >> (56 - 8 * i)) & 0xFF;
        const bool flagged = byte == 0x00 || byte == 0xFF;
        p = 2 * p + (flagged ? 1 : 0);
        if (flagged) byte ^= p;
        out = (out << 8) | byte;
    }
    return {static_cast<u32>(out >> 32), static_cast<u32>(out), p};
}

void check_add32(Cells& cell, Base r, Base a, Base b)
{
    const bool typed = well_formed(cell, a) && well_formed(cell, b);
    const u64 sum = u64{word_value(cell, a)} + word_value(cell, b);
    add32(cell, r, a, b);
    require(all_bytes(cell, r, 4), "add32: result cells are bytes");
    if (!typed) return;
    require(word_value(cell, r) == static_cast<u32>(sum), "add32: sum");
    require(carry_word(cell) == sum >> 32, "add32: carry");
}

void check_mul32(Cells& cell, Base a, Base b)
{
    // Cells below 2^14 in size keep the column sums from wrapping: then u:l
    // is the product of the values the cells stand for, modulo 2^64.
    const bool small = small_cells(cell, a) && small_cells(cell, b);
    const u64 product = signed_value(cell, a) * signed_value(cell, b);
    mul32(cell, a, b);
    require(all_bytes(cell, quorrel::pair::u_l, 8), "mul32: product cells are bytes");
    if (small) {
        require(word_value(cell, base::u) == product >> 32, "mul32: upper word");
        require(word_value(cell, base::l) == static_cast<u32>(product), "mul32: lower word");
    }
}

enum class Fold { mul1, mul2, mul2a };

void check_fold(Cells& cell, Base r, Base a, Base b, Fold fold)
{
    const bool typed = well_formed(cell, a) && well_formed(cell, b);
    const u32 x = word_value(cell, a), y = word_value(cell, b);
    switch (fold) {
    case Fold::mul1: mul1(cell, r, a, b); break;
    case Fold::mul2: mul2(cell, r, a, b); break;
    case Fold::mul2a: mul2a(cell, r, a, b); break;
    }
    require(all_bytes(cell, r, 4), "mul1/mul2/mul2a: result cells are bytes");
    require(carry_word(cell) == 0, "mul1/mul2/mul2a: carry left 0");
    const u32 upper = word_value(cell, base::u);
    if (fold != Fold::mul1) require(upper == 0 || upper == 2, "mul2/mul2a: u is twice the last carry");
    if (!typed) return;
    const u64 p = maa_ref::product(x, y);
    const u32 want = fold == Fold::mul1   ? maa_ref::mul1(x, y)
                     : fold == Fold::mul2 ? maa_ref::mul2(x, y)
                                          : maa_ref::mul2a(x, y);
    require(word_value(cell, r) == want, "mul1/mul2/mul2a: folded product");
    require(word_value(cell, base::l) == static_cast<u32>(p), "mul1/mul2/mul2a: lower word of the product");
    if (fold == Fold::mul1) require(upper == p >> 32, "mul1: upper word of the product");
}

void check_byt(Cells& cell, Base dst, Base src)
{
    const bool typed = well_formed(cell, src) && well_formed(cell, src + 4);
    std::array<std::int32_t, 8> before{};
    for (int k = 0; k < 8; ++k) before[static_cast<std::size_t>(k)] = at(cell, src + k);
    const Conditioned want = whole_word_byt(word_value(cell, src + 4), word_value(cell, src));
    byt(cell, dst, src);
    // Cells other than 0 and 255 are copied as they are.
    for (int k = 0; k < 8; ++k) {
        const std::int32_t c = before[static_cast<std::size_t>(k)];
        if (c != 0 && c != 255) require(at(cell, dst + k) == c, "byt: other cells kept");
    }
    const u32 pattern = word_value(cell, base::pat);
    require(pattern <= 255, "byt: pattern of eight bits");
    if (!typed) return;
    require(word_value(cell, dst + 4) == want.first, "byt: first word");
    require(word_value(cell, dst) == want.second, "byt: second word");
    require(pattern == want.pattern, "byt: pattern");
}

void check_logic(Cells& cell, Base r, Base a, Base b, int code)
{
    const bool typed = well_formed(cell, a) && well_formed(cell, b);
    const u32 x = word_value(cell, a), y = word_value(cell, b);
    std::array<std::int32_t, 4> old{};
    for (int k = 0; k < 4; ++k) old[static_cast<std::size_t>(k)] = at(cell, r + k);
    logic(cell, r, a, b, code);
    if (code < logic_or || code > logic_xor) {
        for (int k = 0; k < 4; ++k)
            require(at(cell, r + k) == old[static_cast<std::size_t>(k)], "logic: other codes leave the result");
        return;
    }
    if (!typed) return;
    const u32 want = code == logic_or ? (x | y) : code == logic_and ? (x & y) : (x ^ y);
    require(word_value(cell, r) == want, "logic: cell by cell");
}

void check_cyc(Cells& cell, Base w)
{
    const bool typed = well_formed(cell, w);
    const u32 x = word_value(cell, w);
    cyc(cell, w);
    require(all_bytes(cell, w, 4), "cyc: cells are bytes");
    if (!typed) return;
    require(word_value(cell, w) == ((x << 1) | (x >> 31)), "cyc: rotated by one bit");
    require(carry_word(cell) == 0, "cyc: carry left 0");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    Cells cell{};
    // Operations in the order the input asks. Each operand either gets cells
    // from the input or keeps what earlier operations left in it.
    const auto fill = [&](Base w, int n) {
        if (!in.ConsumeBool()) return;
        for (int k = 0; k < n; ++k) at(cell, w + k) = pick_cell(in);
    };
    while (in.remaining_bytes() > 0) {
        const int operation = in.ConsumeIntegralInRange(0, 7);
        if (operation == 5) {
            const Base src = pick_pair(in);
            const Base dst = in.ConsumeBool() ? src : pick_pair(in, src);
            fill(src, 8);
            check_byt(cell, dst, src);
            continue;
        }
        const Base a = pick_word(in), b = pick_word(in), r = pick_word(in);
        fill(a, 4);
        fill(b, 4);
        switch (operation) {
        case 0: check_add32(cell, r, a, b); break;
        case 1: check_mul32(cell, a, b); break;
        case 2: check_fold(cell, r, a, b, Fold::mul1); break;
        case 3: check_fold(cell, r, a, b, Fold::mul2); break;
        case 4: check_fold(cell, r, a, b, Fold::mul2a); break;
        case 6: check_logic(cell, r, a, b, in.ConsumeIntegralInRange(-1, 4)); break;
        default: check_cyc(cell, a); break;
        }
    }
    return 0;
}

// Independent formulations on 64-bit integers, for checking the 32-bit
// arithmetic of the core and of quorrel's byte cells: each product is
// formed whole and folded by repeated subtraction of the modulus.
#pragma once

#include <cstdint>

namespace maa_ref {

using u64 = std::uint64_t;
using u32 = std::uint32_t;

inline constexpr u64 two32 = u64{1} << 32;
inline constexpr u64 mod1 = two32 - 1;
inline constexpr u64 mod2 = two32 - 2;

inline u64 product(u32 a, u32 b) { return u64{a} * u64{b}; }

// Reduce t below 2^32 by subtracting the modulus as often as needed.
inline u32 fold(u64 t, u64 modulus)
{
    while (t >= two32) t -= modulus;
    return static_cast<u32>(t);
}

inline u32 upper(u64 p) { return static_cast<u32>(p >> 32); }
inline u32 lower(u64 p) { return static_cast<u32>(p); }

// The folds of a whole product p, as mul1, mul2 and mul2a make them.
inline u32 fold1(u64 p) { return fold(u64{upper(p)} + lower(p), mod1); }
inline u32 fold2(u64 p) { return fold(2 * u64{upper(p)} + lower(p), mod2); }
// As fold2, but the doubled upper word loses its top bit first.
inline u32 fold2a(u64 p) { return fold(u64{upper(p) * 2u} + lower(p), mod2); }

inline u32 mul1(u32 a, u32 b) { return fold1(product(a, b)); }
inline u32 mul2(u32 a, u32 b) { return fold2(product(a, b)); }
inline u32 mul2a(u32 a, u32 b) { return fold2a(product(a, b)); }

struct Conditioned {
    u32 first, second, pattern;
};

// Byte conditioning of the pair first:second: a byte owns bit 7-i of the
// pattern (i counted from the top byte of first) when it is 00 or FF, and
// such a byte becomes itself XOR the pattern so far.
inline Conditioned byt(u32 first, u32 second)
{
    const u64 pair = (u64{first} << 32) | second;
    u64 out = 0;
    u32 p = 0;
    for (int i = 0; i < 8; ++i) {
        u32 byte = static_cast<u32>(pair >> (56 - 8 * i)) & 0xFFu;
        const bool flagged = byte == 0x00 || byte == 0xFF;
        p = 2 * p + (flagged ? 1 : 0);
        if (flagged) byte ^= p;
        out = (out << 8) | byte;
    }
    return {upper(out), lower(out), p};
}

struct StepState {
    u32 v, w, x, y, a, b, c, d;
};

// One main-loop step on block m.
inline void step(StepState& s, u32 m)
{
    s.v = (s.v << 1) | (s.v >> 31);
    const u32 e = s.v ^ s.w;
    s.x ^= m;
    s.y ^= m;
    const u32 f = static_cast<u32>(((u64{e} + s.y) | s.a) & s.c);
    const u32 g = static_cast<u32>(((u64{e} + s.x) | s.b) & s.d);
    s.x = mul1(s.x, f);
    s.y = mul2a(s.y, g);
}

}  // namespace maa_ref

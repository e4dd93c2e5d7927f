// Independent formulations on 64-bit integers, for checking the core's
// 32-bit arithmetic: each product is formed whole and folded by repeated
// subtraction of the modulus.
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

inline u32 mul1(u32 a, u32 b)
{
    const u64 p = product(a, b);
    return fold((p >> 32) + (p & 0xFFFFFFFFu), mod1);
}

inline u32 mul2(u32 a, u32 b)
{
    const u64 p = product(a, b);
    return fold(2 * (p >> 32) + (p & 0xFFFFFFFFu), mod2);
}

// As mul2, but the doubled upper word loses its top bit first.
inline u32 mul2a(u32 a, u32 b)
{
    const u64 p = product(a, b);
    return fold(((2 * (p >> 32)) & 0xFFFFFFFFu) + (p & 0xFFFFFFFFu), mod2);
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

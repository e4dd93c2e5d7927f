// Wrapping conversions between cell values and fixed-width integers, done
// in unsigned arithmetic so that no signed overflow can occur.
#pragma once

#include <cstdint>

namespace quorrel {

// The lower 16 bits of v as a signed integer (two's complement).
constexpr std::int16_t to_int16(std::int64_t v)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(v)));
}

// The lower 32 bits of v as a signed integer (two's complement).
constexpr std::int32_t to_int32(std::uint64_t v)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// a + b modulo 2^32.
constexpr std::int32_t wrapping_add(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// a * b modulo 2^32.
constexpr std::int32_t wrapping_mul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace quorrel

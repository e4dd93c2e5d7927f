// A seeded source of random words that gives the same sequence on every
// machine: SplitMix64 on 64-bit unsigned arithmetic, with no library
// distribution in between (their results differ between libraries).
#pragma once

#include <cstdint>

namespace vectors {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        state_ += 0x9E3779B97F4A7C15u;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    std::uint32_t word() { return static_cast<std::uint32_t>(next() >> 32); }

    // A number from 0 to n - 1, for n of at least 1.
    std::uint32_t below(std::uint32_t n)
    {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(word()) * n) >> 32);
    }

private:
    std::uint64_t state_;
};

}  // namespace vectors

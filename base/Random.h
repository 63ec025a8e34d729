#pragma once
#include <cstdint>

// The shared linear congruential generator. It starts at 0 and never reads the clock, so a
// run with the same inputs sees the same numbers.
class TRandom {
  public:
    std::uint32_t RandSeed = 0;

    // An integer in 0..n-1: the high half of seed * n after stepping the seed.
    std::int32_t Random(std::int32_t n) {
        RandSeed = RandSeed * 134775813u + 1u;
        return static_cast<std::int32_t>(
            (static_cast<std::uint64_t>(RandSeed) * static_cast<std::uint32_t>(n)) >> 32);
    }
};

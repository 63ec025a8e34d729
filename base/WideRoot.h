#pragma once
#include <bit>
#include <cstdint>

__extension__ using TUWide = unsigned __int128;

// Bits needed to write n (0 for 0).
constexpr int BitLength(TUWide n) {
    const auto high = static_cast<std::uint64_t>(n >> 64);
    return high != 0 ? 128 - std::countl_zero(high)
                     : 64 - std::countl_zero(static_cast<std::uint64_t>(n));
}

// The largest r with r * r <= n, with integers only. Newton's steps from a power of two above
// the root come down to it and stop there.
constexpr std::uint64_t WideFloorRoot(TUWide n) {
    if (n == 0)
        return 0;
    TUWide r = TUWide{1} << ((BitLength(n) + 1) / 2);
    for (;;) {
        const TUWide next = (r + n / r) >> 1;
        if (next >= r)
            return static_cast<std::uint64_t>(r);
        r = next;
    }
}

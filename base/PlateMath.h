#pragma once
#include "base/Extended.h"

#include <cmath>
#include <cstdint>

// Nearest integer, halves to the even neighbour (the FPU's default rounding mode).
inline std::int32_t Round(TExtended v) {
    return static_cast<std::int32_t>(v.Round());
}

inline std::int32_t Round(double v) {
    return Round(TExtended(v));
}

// The square root of s rounded down, exact: the double's root, which lies within one of it, set
// right. For s from 0 below 2^52, where s converts to double exactly.
inline std::int32_t FloorRoot(std::int64_t s) {
    auto k = static_cast<std::int64_t>(std::sqrt(static_cast<double>(s)));
    if (k * k > s)
        --k;
    else if ((k + 1) * (k + 1) <= s)
        ++k;
    return static_cast<std::int32_t>(k);
}

// The nearest integer to the root of s, for s from 0 below 2^52: the root lies in [k, k + 1)
// and rounds down exactly when it is below k + 1/2, that is when s <= k^2 + k.
inline std::int32_t RoundedRoot(std::int64_t s) {
    const std::int64_t k = FloorRoot(s);
    return static_cast<std::int32_t>(s > k * k + k ? k + 1 : k);
}

// The rounded root of dx^2 + dy^2 formed in extended precision, kept as a double.
std::int32_t ExtendedDistance(std::int64_t dx, std::int64_t dy);

// Rounded distance of two integer points: the root of the squared distance in extended
// precision, kept as a double, then rounded. For a squared distance s below 2^48 that is
// RoundedRoot(s): the root r of an integer lies at least 1/(8 r + 4) from a half, more than the
// two roundings move it (r 2^-64 and r 2^-53), and no rounding crosses a half, which both
// formats hold. Beyond, the extended arithmetic itself.
inline std::int32_t PlateDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2) {
    const std::int64_t dx = std::int64_t{x1} - x2;
    const std::int64_t dy = std::int64_t{y1} - y2;
    constexpr std::int64_t Reach = std::int64_t{1} << 23;
    if (dx > -Reach && dx < Reach && dy > -Reach && dy < Reach)
        return RoundedRoot(dx * dx + dy * dy);
    return ExtendedDistance(dx, dy);
}

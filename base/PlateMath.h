#pragma once
#include <cmath>
#include <cstdint>

// Nearest integer, halves to the even neighbour (the FPU's default rounding mode).
inline std::int32_t Round(long double v) {
    return static_cast<std::int32_t>(std::llrintl(v));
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

// Rounded distance of two integer points: root in extended precision, kept as a double,
// then rounded.
inline std::int32_t PlateDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2) {
    const long double dx = static_cast<long double>(x1) - x2;
    const long double dy = static_cast<long double>(y1) - y2;
    const auto d = static_cast<double>(std::sqrt(dx * dx + dy * dy));
    return Round(d);
}

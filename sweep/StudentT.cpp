#include "sweep/StudentT.h"

#include <cmath>

namespace {

constexpr double HalfPi = 1.5707963267948966;
constexpr double TwoOverPi = 0.63661977236758134;

// atan(x) for x >= 0. Three halvings, atan(x) = 2 atan(x / (1 + sqrt(1 + x^2))), bring x
// from at most 1 below tan(pi/32) < 0.1, where twelve terms of the series are exact in double.
double Atan(double x) {
    const bool inverted = x > 1.0;
    if (inverted)
        x = 1.0 / x;
    for (int i = 0; i < 3; ++i)
        x = x / (1.0 + std::sqrt(1.0 + x * x));
    const double x2 = x * x;
    double series = 0.0;
    for (int k = 12; k >= 0; --k)
        series = 1.0 / (2.0 * k + 1.0) - x2 * series;
    const double angle = 8.0 * x * series;
    return inverted ? HalfPi - angle : angle;
}

// 1 + a1 c2 (1 + a2 c2 (1 + ...)) with ak = (2k - 1 + odd) / (2k + odd) for k = 1..terms,
// from the inside out.
double Nested(double c2, std::int64_t terms, std::int64_t odd) {
    double r = 1.0;
    for (std::int64_t k = terms; k >= 1; --k)
        r = 1.0 + c2 * static_cast<double>(2 * k - 1 + odd) / static_cast<double>(2 * k + odd) * r;
    return r;
}

// P(|T| < t) for t >= 0, with x = t / sqrt(df): for even df sin(a) (1 + c^2/2 + 1*3 c^4/(2*4)
// + ...), for odd df (2/pi)(a + sin(a) cos(a) (1 + 2 c^2/3 + 2*4 c^4/(3*5) + ...)), where
// a = atan(x) and c = cos(a), each series to the power df - 2 of c (df - 3 for odd df).
double WithinT(double t, std::int64_t df) {
    const double x = t / std::sqrt(static_cast<double>(df));
    const double d = 1.0 + x * x;
    const double c2 = 1.0 / d;
    if (df % 2 == 0)
        return x / std::sqrt(d) * Nested(c2, (df - 2) / 2, 0);
    const double sinCos = df == 1 ? 0.0 : x / d * Nested(c2, (df - 3) / 2, 1);
    return TwoOverPi * (Atan(x) + sinCos);
}

} // namespace

double StudentT975(std::int64_t df) {
    // P(|T| < 16) > 0.95 for every df, the least (df 1) at 0.96.
    double lo = 0.0;
    double hi = 16.0;
    while (true) {
        const double mid = lo + (hi - lo) / 2.0;
        if (mid <= lo || mid >= hi)
            return hi - mid <= mid - lo ? hi : lo;
        (WithinT(mid, df) < 0.95 ? lo : hi) = mid;
    }
}

/*
 * Reduces values to mean, spread and interval in two passes, the second around the mean the first
 * found, and fills only the fields the number of values allows.
 */
#include "sweep/Summary.h"

#include "sweep/StudentT.h"

#include <cmath>
#include <cstdint>

TFigureSummary Summarize(const std::vector<double>& values) {
    TFigureSummary s;
    if (values.empty())
        return s;
    const auto n = static_cast<std::int64_t>(values.size());
    double sum = 0.0;
    for (const double v : values)
        sum += v;
    const double mean = sum / static_cast<double>(n);
    s.Mean = mean;
    if (n < 2)
        return s;
    // For 1, 2 and 3 the squares sum to 2, so sd is 1.
    double squares = 0.0;
    for (const double v : values)
        squares += (v - mean) * (v - mean);
    const double sd = std::sqrt(squares / static_cast<double>(n - 1));
    const double half = StudentT975(n - 1) * sd / std::sqrt(static_cast<double>(n));
    s.Sd = sd;
    s.Lo = mean - half;
    s.Hi = mean + half;
    return s;
}

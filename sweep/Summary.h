#pragma once
#include <optional>
#include <vector>

// Mean, sample standard deviation (n - 1) and 95 % interval of some values.
struct TFigureSummary {
    // Empty without values.
    std::optional<double> Mean;
    // Empty below two values.
    std::optional<double> Sd;
    std::optional<double> Lo;
    std::optional<double> Hi;
};

// Sums in the values' order; the interval is mean -/+ t(0.975, n - 1) sd / sqrt(n).
TFigureSummary Summarize(const std::vector<double>& values);

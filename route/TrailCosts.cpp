#include "route/TrailCosts.h"

#include <algorithm>

namespace {

const TExtended Hundred(std::int32_t{100});

} // namespace

TTrailCosts::TTrailCosts(std::int32_t strength, const TNodeList& nodes)
    : FStrength(strength), FEstimateDivisor(Divisor(strength, LargestMark(nodes))) {}

TExtended TTrailCosts::Divisor(std::int32_t strength, double mark) {
    return TExtended(strength) * TExtended(mark) + Hundred;
}

std::int32_t TTrailCosts::Scaled(std::int32_t d, TExtended divisor) {
    // 100 + N m is 100 or more, as neither N nor m is below 0; said here for the checker.
    if (divisor.IsZero())
        return d;
    return static_cast<std::int32_t>((TExtended(std::int64_t{d} * 100) / divisor).Round());
}

std::int32_t TTrailCosts::Cost(const TNodeList& nodes, std::int32_t a, std::int32_t b,
                               std::int32_t d) const {
    const double mark = LinkMark(nodes, a, b);
    // Most links carry no marking: then the divisor is 100 and d 100 / 100 is d exactly.
    if (mark == 0.0)
        return d;
    return Scaled(d, Divisor(FStrength, mark));
}

double LinkMark(const TNodeList& nodes, std::int32_t a, std::int32_t b) {
    return std::max({nodes[a].FMarks.Get(b), nodes[b].FMarks.Get(a), 0.0});
}

double LargestMark(const TNodeList& nodes) {
    double largest = 0.0;
    for (std::int32_t i = 0; i < nodes.Count(); ++i)
        for (const auto& [index, value] : nodes[i].FMarks.Positive())
            largest = std::max(largest, value);
    return largest;
}

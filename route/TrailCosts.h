#pragma once
#include "base/Extended.h"
#include "nodes/NodeList.h"

#include <cstdint>

// Costs that lean toward marked links, for trails that steer the routes after them: a link's
// cost and the estimate shrink with the strength N (percent) and the markings,
//   cost = Round(d 100 / (100 + N m)),   estimate = Round(h 100 / (100 + N M)),
// each step in the extended arithmetic, m the link's marking as the plate draws it and M the
// plate's largest marking when the search starts. At N = 0 both are d and h.
class TTrailCosts {
  public:
    static constexpr std::int32_t MaxStrength = 1000;

    // The costs of a search at the given strength on the nodes as they are now.
    TTrailCosts(std::int32_t strength, const TNodeList& nodes);

    std::int32_t Strength() const { return FStrength; }
    // The cost of the link from a to b, whose plain cost is d.
    std::int32_t Cost(const TNodeList& nodes, std::int32_t a, std::int32_t b, std::int32_t d) const;
    // The estimate for a node whose plain estimate is h.
    std::int32_t Estimate(std::int32_t h) const { return Scaled(h, FEstimateDivisor); }

    // d 100 / (100 + N m) rounded, for a divisor formed by Divisor.
    static std::int32_t Scaled(std::int32_t d, TExtended divisor);
    static TExtended Divisor(std::int32_t strength, double mark);

  private:
    std::int32_t FStrength;
    TExtended FEstimateDivisor;
};

// A trail serves both ways: the larger marking of the link's two directions, none below 0.
double LinkMark(const TNodeList& nodes, std::int32_t a, std::int32_t b);

// The largest positive marking any node holds (indices past the node count included); 0 when
// none is above 0.
double LargestMark(const TNodeList& nodes);

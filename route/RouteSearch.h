#pragma once
#include "base/PlateMath.h"
#include "base/Random.h"
#include "nodes/NodeList.h"
#include "route/SearchTrace.h"
#include "route/TrailCosts.h"

#include <cstdint>
#include <vector>

// A* over the nodes' neighbour lists. In textbook terms: FCostSoFar is g, FCostToGoal is h,
// FCostTotal is f = g + h, the open list is the frontier, FClosed marks the closed set and
// FParent is came_from. The caller owns the nodes and both lists; the search keeps only its
// scratch state.

// What one search did, for the figures of a frame.
struct TSearchFigures {
    // Nodes the search closed.
    std::int32_t Expanded = 0;
    // The longest the open list was at any moment.
    std::int32_t OpenPeak = 0;
};

class TRouteSearch {
  public:
    // Searches a route from start to goal, which must be nodes of the collection. Empties both
    // lists first; leaves the open list as the search ends and, when a route was found, the
    // path from the goal back to the node after the start. Returns whether it found one.
    // With a trace, records its events there as it goes. A trail strength above 0 makes
    // marked links cheaper (route/TrailCosts.h); 0 is the plain search.
    bool SearchRoute(TNodeList& nodes, TNodeRef start, TNodeRef goal,
                     std::vector<TNodeRef>& openList, std::vector<TNodeRef>& pathList,
                     TSearchTrace* trace = nullptr, std::int32_t trailStrength = 0);

    // The figures of the last search.
    const TSearchFigures& Figures() const { return FFigures; }
    // For a loaded plate: the figures its last search left.
    void RestoreFigures(const TSearchFigures& figures) { FFigures = figures; }

  private:
    // Scores each neighbour through score(goal, index of cur, index of n, whether n is listed).
    template <class TScore> void ExpandNode(TNodeRef cur, const TScore& score);
    void Append(TNodeRef n);
    // Sorts the open list by the exact procedure, the highest total cost first.
    void SortByTotalCost(std::vector<TNodeRef>& openList);
    // Notes an event with the node's costs as they stand, when a trace is kept.
    void Record(TSearchEventKind kind, TNodeRef node, TNodeRef parent = {}) {
        if (FTrace != nullptr)
            RecordEvent(kind, node, parent);
    }
    void RecordEvent(TSearchEventKind kind, TNodeRef node, TNodeRef parent);

    // Set for the duration of SearchRoute.
    TNodeList* FNodes = nullptr;
    std::vector<TNodeRef>* FOpenList = nullptr;
    TNodeRef FGoal;
    TSearchTrace* FTrace = nullptr;
    bool FPathFound = false;
    // Per node index: whether the node has been put on the open list. A node leaves the list
    // only when it is closed, and closed nodes are not asked about, so the flag answers as
    // looking through the list would.
    std::vector<std::uint8_t> FListed;
    // An open list entry with its node's total cost, for the sort; kept from search to search.
    struct TKeyedRef {
        std::int32_t Total;
        TNodeRef Ref;
    };
    std::vector<TKeyedRef> FKeyed;
    TSearchFigures FFigures;
};

// Clears every node's costs and closed mark and the lists; only start and goal keep a role.
void ResetSearch(TNodeList& nodes, TNodeRef start, TNodeRef goal, std::vector<TNodeRef>& openList,
                 std::vector<TNodeRef>& pathList);

// The cost of the edge from cur to n: their rounded distance at their present positions.
inline std::int32_t EdgeCost(const TAgent& cur, const TAgent& n) {
    return PlateDistance(cur.FX, cur.FY, n.FX, n.FY);
}

// The estimate h of the way left from n to goal: their rounded straight distance.
inline std::int32_t GoalEstimate(const TAgent& goal, const TAgent& n) {
    return PlateDistance(goal.FX, goal.FY, n.FX, n.FY);
}

// Gives n its costs when reached from cur on the way to goal.
void ScoreNode(const TAgent& goal, const TAgent& cur, TAgent& n);
// The same with costs that lean toward marked links; cur and n are at those indices. With
// estimated, n keeps the estimate an earlier scoring of this search gave it.
void ScoreNode(const TTrailCosts& costs, TNodeList& nodes, const TAgent& goal, std::int32_t cur,
               std::int32_t n, bool estimated);

// Draws the start, then the goal, from the generator, and gives them their roles.
void PickEndpoints(TNodeList& nodes, TRandom& rng, TNodeRef& start, TNodeRef& goal);

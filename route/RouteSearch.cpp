// A* over the neighbour graph. In textbook terms: FCostSoFar is g, FCostToGoal is h,
// FCostTotal is f = g + h, FOpenList is the open list (frontier), FClosed marks the closed
// set, and FParent is came_from.
#include "base/PlateMath.h"
#include "plate/Plate.h"
#include "route/OpenListSort.h"

#include <algorithm>

void TPlate::PickEndpoints() {
    const std::int32_t n = FNodes.Count();
    StartNode = FNodes.RefAt(Rng.Random(n));
    FNodes[StartNode.Index].SetFRole(1);
    GoalNode = FNodes.RefAt(Rng.Random(n));
    FNodes[GoalNode.Index].SetFRole(2);
}

void TPlate::ResetSearch() {
    FOpenList.clear();
    FPathList.clear();
    for (std::int32_t i = 0; i < FNodes.Count(); ++i) {
        TAgent& node = FNodes[i];
        node.FCostTotal = 0;
        node.FCostSoFar = 0;
        node.FCostToGoal = 0;
        node.FClosed = false;
        if (node.FRole > 0)
            node.SetFRole(0);
    }
    FNodes[StartNode.Index].SetFRole(1);
    FNodes[GoalNode.Index].SetFRole(2);
}

void TPlate::ScoreNode(const TAgent& cur, TAgent& n) {
    const TAgent& goal = FNodes[GoalNode.Index];
    n.FCostSoFar = PlateDistance(cur.FX, cur.FY, n.FX, n.FY) + cur.FCostSoFar;
    n.FCostToGoal = PlateDistance(goal.FX, goal.FY, n.FX, n.FY);
    n.FCostTotal = n.FCostSoFar + n.FCostToGoal;
}

namespace {

// Whether a node is on the open list, told by looking through the list.
struct TScanOpenList {
    const std::vector<TNodeRef>& List;
    bool Contains(TNodeRef n) const { return std::find(List.begin(), List.end(), n) != List.end(); }
    void Added(TNodeRef) {}
};

// Whether a node is on the open list, told by a flag per node index that the search sets when
// it appends the node. A node leaves the list only when it is closed, and closed nodes are not
// asked about, so the flag answers as looking through the list would.
struct TListedFlags {
    std::vector<std::uint8_t>& Listed;
    bool Contains(TNodeRef n) const { return Listed[static_cast<std::size_t>(n.Index)] != 0; }
    void Added(TNodeRef n) { Listed[static_cast<std::size_t>(n.Index)] = 1; }
};

} // namespace

void TPlate::ExpandNode(TNodeRef cur) {
    // Within SearchRoute the flags are kept; a call from elsewhere looks through the list.
    if (!FListed.empty()) {
        TListedFlags listed{FListed};
        Expand(cur, listed);
    } else {
        TScanOpenList scan{FOpenList};
        Expand(cur, scan);
    }
}

template <class TMembership> void TPlate::Expand(TNodeRef curRef, TMembership& onOpenList) {
    const TAgent& cur = FNodes[curRef.Index];
    for (const TNeighbour& entry : cur.FNeighbours) {
        TAgent& n = FNodes[entry.Index];
        if (n.FClosed)
            continue;
        const TNodeRef nRef = FNodes.RefAt(entry.Index);
        if (!onOpenList.Contains(nRef)) {
            ScoreNode(cur, n);
            n.FParent = curRef;
            FOpenList.push_back(nRef);
            onOpenList.Added(nRef);
            if (nRef == GoalNode)
                PathFound = 1;
        } else {
            const std::int32_t g = n.FCostSoFar;
            const std::int32_t h = n.FCostToGoal;
            const std::int32_t f = n.FCostTotal;
            ScoreNode(cur, n);
            if (g < n.FCostSoFar) {
                n.FCostSoFar = g;
                n.FCostToGoal = h;
                n.FCostTotal = f;
            } else {
                n.FParent = curRef;
            }
        }
    }
}

void TPlate::SearchRoute() {
    if (StartNode.Empty())
        return;
    PathFound = 0;
    ResetSearch();
    FOpenList.push_back(StartNode);
    FListed.assign(static_cast<std::size_t>(FNodes.Count()), 0);
    FListed[static_cast<std::size_t>(StartNode.Index)] = 1;
    auto compare = [this](const TNodeRef& a, const TNodeRef& b) {
        return CompareByTotalCost(FNodes[a.Index].FCostTotal, FNodes[b.Index].FCostTotal);
    };
    while (!FOpenList.empty() && PathFound == 0) {
        const TNodeRef curRef = FOpenList.back();
        FNodes[curRef.Index].FClosed = true;
        ExpandNode(curRef);
        SortOpenList(FOpenList, compare);
        FOpenList.erase(std::find(FOpenList.begin(), FOpenList.end(), curRef));
    }
    FListed.clear();
    if (PathFound == 1) {
        TNodeRef n = GoalNode;
        do {
            FPathList.push_back(n);
            n = FNodes[n.Index].FParent;
        } while (n != StartNode);
    }
}

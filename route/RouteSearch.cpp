// A* over the neighbour graph. In textbook terms: FCostSoFar is g, FCostToGoal is h,
// FCostTotal is f = g + h, FOpenList is the open list (frontier), FClosed marks the closed
// set, and FParent is came_from.
#include "plate/Plate.h"
#include "platform/PlateMath.h"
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

void TPlate::ExpandNode(TNodeRef curRef) {
    const TAgent& cur = FNodes[curRef.Index];
    for (const TNeighbour& entry : cur.FNeighbours) {
        TAgent& n = FNodes[entry.Index];
        if (n.FClosed)
            continue;
        const TNodeRef nRef = FNodes.RefAt(entry.Index);
        bool onOpenList = false;
        for (const TNodeRef& open : FOpenList)
            onOpenList = onOpenList || open == nRef;
        if (!onOpenList) {
            ScoreNode(cur, n);
            n.FParent = curRef;
            FOpenList.push_back(nRef);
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
    if (PathFound == 1) {
        TNodeRef n = GoalNode;
        do {
            FPathList.push_back(n);
            n = FNodes[n.Index].FParent;
        } while (n != StartNode);
    }
}

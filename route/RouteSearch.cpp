/*
 * Runs the search and owns its scratch state. SearchRoute resets the nodes, lists the start, then
 * repeats one round: take the last open entry, close it, let ExpandNode score and link its
 * neighbours, sort the list, remove the entry. The rounds end once the goal is listed or the list
 * runs empty, and a found path is read back through FParent. Events are recorded in this same
 * order, which a replay of the trace depends on.
 */
#include "route/RouteSearch.h"

#include "route/OpenListSort.h"

#include <algorithm>
#include <optional>

void PickEndpoints(TNodeList& nodes, TRandom& rng, TNodeRef& start, TNodeRef& goal) {
    const std::int32_t n = nodes.Count();
    start = nodes.RefAt(rng.Random(n));
    nodes[start.Index].SetFRole(TRole::Start);
    // Both draws may give the same node; its role then ends as Goal, which is set last.
    goal = nodes.RefAt(rng.Random(n));
    nodes[goal.Index].SetFRole(TRole::Goal);
}

void ResetSearch(TNodeList& nodes, TNodeRef start, TNodeRef goal, std::vector<TNodeRef>& openList,
                 std::vector<TNodeRef>& pathList) {
    openList.clear();
    pathList.clear();
    for (std::int32_t i = 0; i < nodes.Count(); ++i) {
        TAgent& node = nodes[i];
        // FParent is not cleared here: the path is followed only through nodes listed in this
        // search, whose parents it has written anew.
        node.FCostTotal = 0;
        node.FCostSoFar = 0;
        node.FCostToGoal = 0;
        node.FClosed = false;
        if (node.FRole > TRole::Plain)
            node.SetFRole(TRole::Plain);
    }
    nodes[start.Index].SetFRole(TRole::Start);
    nodes[goal.Index].SetFRole(TRole::Goal);
}

void ScoreNode(const TAgent& goal, const TAgent& cur, TAgent& n) {
    n.FCostSoFar = EdgeCost(cur, n) + cur.FCostSoFar;
    n.FCostToGoal = GoalEstimate(goal, n);
    n.FCostTotal = n.FCostSoFar + n.FCostToGoal;
}

void ScoreNode(const TTrailCosts& costs, TNodeList& nodes, const TAgent& goal, std::int32_t cur,
               std::int32_t n, bool estimated) {
    const TAgent& from = nodes[cur];
    TAgent& to = nodes[n];
    // With strength 100 and a link marking of 1, a plain cost of 60 becomes 60 * 100 / 200 = 30,
    // added to what cur cost so far.
    to.FCostSoFar = costs.Cost(nodes, cur, n, EdgeCost(from, to)) + from.FCostSoFar;
    // The estimate depends on the node alone within a search: one already made stands.
    if (!estimated)
        to.FCostToGoal = costs.Estimate(GoalEstimate(goal, to));
    to.FCostTotal = to.FCostSoFar + to.FCostToGoal;
}

void TRouteSearch::SortByTotalCost(std::vector<TNodeRef>& openList) {
    // The same procedure on the same keys gives the same order; the keys gathered beside the
    // references once spare the sort a trip to each node at every comparison.
    const TNodeList& nodes = *FNodes;
    FKeyed.clear();
    for (const TNodeRef& ref : openList)
        FKeyed.push_back({nodes[ref.Index].FCostTotal, ref});
    SortOpenList(FKeyed, [](const TKeyedRef& a, const TKeyedRef& b) {
        return CompareByTotalCost(a.Total, b.Total);
    });
    for (std::size_t i = 0; i < FKeyed.size(); ++i)
        openList[i] = FKeyed[i].Ref;
}

void TRouteSearch::Append(TNodeRef n) {
    FOpenList->push_back(n);
    // Stays set for the whole search, so ExpandNode appends a node at most once and the list never
    // holds it twice.
    FListed[static_cast<std::size_t>(n.Index)] = 1;
    FFigures.OpenPeak = std::max(FFigures.OpenPeak, static_cast<std::int32_t>(FOpenList->size()));
}

void TRouteSearch::RecordEvent(TSearchEventKind kind, TNodeRef node, TNodeRef parent) {
    // The costs are read from the node now, so an Append or Rescore must be recorded after the
    // scoring.
    const TAgent& n = (*FNodes)[node.Index];
    FTrace->Events.push_back({kind, node.Index, parent.Empty() ? -1 : parent.Index, n.FCostSoFar,
                              n.FCostToGoal, n.FCostTotal});
}

template <class TScore> void TRouteSearch::ExpandNode(TNodeRef curRef, const TScore& score) {
    TNodeList& nodes = *FNodes;
    const TAgent& goal = nodes[FGoal.Index];
    const TAgent& cur = nodes[curRef.Index];
    for (const TNeighbour& entry : cur.FNeighbours) {
        TAgent& n = nodes[entry.Index];
        if (n.FClosed)
            continue;
        const TNodeRef nRef = nodes.RefAt(entry.Index);
        if (FListed[static_cast<std::size_t>(entry.Index)] == 0) {
            score(goal, curRef.Index, entry.Index, false);
            n.FParent = curRef;
            Append(nRef);
            Record(TSearchEventKind::Append, nRef, curRef);
            // Found once the goal is reached; the rest of this node's neighbours still count.
            if (nRef == FGoal)
                FPathFound = true;
        } else {
            // Scoring overwrites the costs, so the old ones are kept to put back if the new way is
            // dearer. With g at 50, a way of 30 + 25 = 55 is undone; one of 50 or less stands and
            // changes the parent, so a tie goes to the node expanded last.
            const std::int32_t g = n.FCostSoFar;
            const std::int32_t h = n.FCostToGoal;
            const std::int32_t f = n.FCostTotal;
            score(goal, curRef.Index, entry.Index, true);
            if (g < n.FCostSoFar) {
                n.FCostSoFar = g;
                n.FCostToGoal = h;
                n.FCostTotal = f;
            } else {
                n.FParent = curRef;
                Record(TSearchEventKind::Rescore, nRef, curRef);
            }
        }
    }
}

bool TRouteSearch::SearchRoute(TNodeList& nodes, TNodeRef start, TNodeRef goal,
                               std::vector<TNodeRef>& openList, std::vector<TNodeRef>& pathList,
                               TSearchTrace* trace, std::int32_t trailStrength) {
    ResetSearch(nodes, start, goal, openList, pathList);
    FNodes = &nodes;
    FTrace = trace;
    if (FTrace != nullptr)
        FTrace->Begin(start.Index, goal.Index, nodes.Count());
    FOpenList = &openList;
    FGoal = goal;
    FPathFound = false;
    FFigures = {};
    FListed.assign(static_cast<std::size_t>(nodes.Count()), 0);
    Append(start);
    Record(TSearchEventKind::Append, start);
    const auto plain = [&nodes](const TAgent& goalNode, std::int32_t cur, std::int32_t n, bool) {
        ScoreNode(goalNode, nodes[cur], nodes[n]);
    };
    // Without trails the plain costs alone, untouched by the strength's arithmetic.
    std::optional<TTrailCosts> trails;
    if (trailStrength > 0)
        trails.emplace(trailStrength, nodes);
    const auto leaning = [&trails, &nodes](const TAgent& goalNode, std::int32_t cur, std::int32_t n,
                                           bool listed) {
        ScoreNode(*trails, nodes, goalNode, cur, n, listed);
    };
    while (!openList.empty() && !FPathFound) {
        // A copy, not a reference: ExpandNode appends to this list and the sort reorders it. The
        // last entry has the lowest total cost.
        const TNodeRef curRef = openList.back();
        nodes[curRef.Index].FClosed = true;
        ++FFigures.Expanded;
        Record(TSearchEventKind::Expand, curRef);
        if (trails)
            ExpandNode(curRef, leaning);
        else
            ExpandNode(curRef, plain);
        // The closed node is still on the list while it is sorted and leaves only afterwards. The
        // replay does the same, so both sorts get the same entries.
        SortByTotalCost(openList);
        Record(TSearchEventKind::Sort, curRef);
        openList.erase(std::find(openList.begin(), openList.end(), curRef));
    }
    if (FPathFound) {
        // Goes from the goal back and leaves the start out: start 4, then 7, then goal 9 gives 9,
        // 7. If start and goal are one node this is not reached, as the start is listed beforehand
        // and never found again.
        TNodeRef n = goal;
        do {
            pathList.push_back(n);
            n = nodes[n.Index].FParent;
        } while (n != start);
    }
    if (FTrace != nullptr)
        FTrace->Found = FPathFound;
    FNodes = nullptr;
    FOpenList = nullptr;
    FTrace = nullptr;
    return FPathFound;
}

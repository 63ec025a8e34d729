/*
 * Runs Dijkstra, A* or greedy search over a node list with one shared loop; only the heap keys and
 * the rule for improving a node differ. Search resets the state, reaches the start, then takes,
 * closes and expands nodes until the goal is closed or the heap runs dry. Reach records how a node
 * was got to and pushes an entry, and BuildRoute reads the recorded parents back.
 */
#include "route/CompareSearch.h"

#include "route/RouteSearch.h"

#include <algorithm>
#include <tuple>

std::string_view CompareOrderName(TCompareOrder order) {
    switch (order) {
    case TCompareOrder::Dijkstra:
        return "dijkstra";
    case TCompareOrder::AStar:
        return "astar";
    case TCompareOrder::Greedy:
        return "greedy";
    }
    return {};
}

bool TCompareSearch::ComesLater(const TOpenEntry& a, const TOpenEntry& b) {
    // The standard heap puts its greatest entry in front, so the comparison is turned round to put
    // the smallest there: (5, 2, 7) is taken before (5, 3, 1).
    return std::tie(a.Key, a.Tie, a.Node) > std::tie(b.Key, b.Tie, b.Node);
}

void TCompareSearch::Begin(std::int32_t nodeCount) {
    FNodes.assign(static_cast<std::size_t>(nodeCount), TNodeState{});
    FOpen.clear();
    FOpenCount = 0;
}

void TCompareSearch::Push(std::int32_t node) {
    const TNodeState& s = State(node);
    TOpenEntry entry{0, 0, node};
    switch (FOrder) {
    case TCompareOrder::Dijkstra:
        entry.Key = s.G;
        break;
    case TCompareOrder::AStar:
        entry.Key = s.G + s.H;
        entry.Tie = s.H;
        break;
    case TCompareOrder::Greedy:
        entry.Key = s.H;
        break;
    }
    // Older entries stay in the heap. If a node's key falls from 9 to 6, it is taken at 6, and the
    // 9 is dropped later because the node is closed.
    FOpen.push_back(entry);
    std::push_heap(FOpen.begin(), FOpen.end(), ComesLater);
}

void TCompareSearch::Reach(std::int32_t node, std::int32_t parent, std::int64_t g) {
    TNodeState& s = State(node);
    s.G = g;
    s.Parent = parent;
    // The estimate depends only on the node and the goal, so it is computed once. An open node
    // reached again adds an entry but not to the count, which keeps OpenPeak a number of distinct
    // nodes.
    if (s.State == TState::Unseen) {
        s.H = GoalEstimate(*FGoal, (*FGraph)[node]);
        s.State = TState::Open;
        ++FOpenCount;
        FFigures.OpenPeak = std::max(FFigures.OpenPeak, FOpenCount);
    }
    Push(node);
}

std::int32_t TCompareSearch::TakeFirst() {
    while (!FOpen.empty()) {
        std::pop_heap(FOpen.begin(), FOpen.end(), ComesLater);
        const std::int32_t node = FOpen.back().Node;
        FOpen.pop_back();
        // An entry left behind by a lower g comes after the node's own and finds it closed.
        if (State(node).State == TState::Open)
            return node;
    }
    return -1;
}

void TCompareSearch::Expand(std::int32_t cur) {
    const TNodeList& graph = *FGraph;
    const TAgent& from = graph[cur];
    const std::int64_t g = State(cur).G;
    for (const TNeighbour& entry : from.FNeighbours) {
        if (entry.Index < 0 || entry.Index >= graph.Count())
            continue;
        const TNodeState& n = State(entry.Index);
        if (n.State == TState::Closed)
            continue;
        const std::int64_t newG = g + EdgeCost(from, graph[entry.Index]);
        // An unseen node's G is just the default 0, so the state decides there, not this
        // comparison. With a known g of 12, a new 10 replaces it under Dijkstra and A*, while
        // greedy keeps the first parent.
        const bool improves = FOrder != TCompareOrder::Greedy && newG < n.G;
        if (n.State == TState::Unseen || improves)
            Reach(entry.Index, cur, newG);
    }
}

void TCompareSearch::BuildRoute(std::int32_t start, std::int32_t goal) {
    // Every node but the start got its parent from a closed node, so the chain leads back to the
    // start. If start is goal, the loop is skipped and the route has one node and 0 hops.
    for (std::int32_t n = goal; n != start; n = State(n).Parent)
        FRoute.push_back(n);
    FRoute.push_back(start);
    std::reverse(FRoute.begin(), FRoute.end());
    FFigures.Found = true;
    FFigures.Hops = static_cast<std::int32_t>(FRoute.size()) - 1;
    FFigures.Length = State(goal).G;
}

void TCompareSearch::Search(const TNodeList& nodes, std::int32_t start, std::int32_t goal) {
    // Results are cleared before the endpoints are checked, so a rejected search does not show the
    // previous one's route.
    FFigures = {};
    FRoute.clear();
    FClosedNodes.clear();
    const auto inside = [&nodes](std::int32_t i) { return i >= 0 && i < nodes.Count(); };
    if (!inside(start) || !inside(goal))
        return;
    Begin(nodes.Count());
    FGraph = &nodes;
    FGoal = &nodes[goal];
    Reach(start, -1, 0);
    if (start == goal) {
        // Already there: nothing to take from the open set.
        BuildRoute(start, goal);
    } else {
        for (std::int32_t cur = TakeFirst(); cur >= 0; cur = TakeFirst()) {
            State(cur).State = TState::Closed;
            // Counted down here and not per heap entry, since dropped entries belong to nodes
            // already counted out.
            --FOpenCount;
            ++FFigures.Expanded;
            FClosedNodes.push_back(cur);
            if (cur == goal) {
                BuildRoute(start, goal);
                break;
            }
            Expand(cur);
        }
    }
    FGraph = nullptr;
    FGoal = nullptr;
}

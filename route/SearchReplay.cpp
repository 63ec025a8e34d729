/*
 * Rebuilds the state of a traced search by applying its events in order to its own nodes and open
 * list. One step runs from an Expand event through its appends and rescores to the Sort event that
 * ends it. GoTo moves forward by applying events and backward by way of Restart, as events are not
 * undone.
 */
#include "route/SearchReplay.h"

#include "route/OpenListSort.h"

#include <algorithm>

TSearchReplay::TSearchReplay(const TSearchTrace& trace) : FTrace(trace) {
    // Collected before Restart, which needs the first expansion's place; Steps is the length of
    // this list.
    for (std::size_t i = 0; i < trace.Events.size(); ++i)
        if (trace.Events[i].Kind == TSearchEventKind::Expand)
            FExpandEvents.push_back(i);
    Restart();
}

void TSearchReplay::Restart() {
    FNodes.assign(static_cast<std::size_t>(std::max(FTrace.NodeCount, 0)), {});
    FOpenList.clear();
    FCurrent = -1;
    FStep = 0;
    // The start's append comes before the first expansion.
    FNextEvent = 0;
    const std::size_t firstExpand =
        FExpandEvents.empty() ? FTrace.Events.size() : FExpandEvents.front();
    while (FNextEvent < firstExpand)
        Apply(FTrace.Events[FNextEvent++]);
}

void TSearchReplay::GoTo(std::int32_t step) {
    step = std::clamp(step, 0, Steps());
    if (step < FStep)
        Restart();
    // Only a Sort event raises FStep, so the loop stops right after one. Going from step 5 to 3
    // restarts at 0 and applies events through the third Sort.
    while (FStep < step && FNextEvent < FTrace.Events.size())
        Apply(FTrace.Events[FNextEvent++]);
}

void TSearchReplay::Apply(const TSearchEvent& event) {
    TNodeState& node = FNodes[static_cast<std::size_t>(event.Node)];
    switch (event.Kind) {
    case TSearchEventKind::Expand:
        FCurrent = event.Node;
        node.Closed = true;
        return;
    case TSearchEventKind::Append:
        FOpenList.push_back(event.Node);
        // An append also writes the costs and parent, just as a rescore does.
        [[fallthrough]];
    case TSearchEventKind::Rescore:
        node.CostSoFar = event.CostSoFar;
        node.CostToGoal = event.CostToGoal;
        node.CostTotal = event.CostTotal;
        node.Parent = event.Parent;
        return;
    case TSearchEventKind::Sort:
        // The comparison looks the costs up by node index, so the events before this one must
        // already be applied. The expanded node takes part in the sort and is removed after it, as
        // in the search.
        SortOpenList(FOpenList, [this](std::int32_t a, std::int32_t b) {
            return CompareByTotalCost(Node(a).CostTotal, Node(b).CostTotal);
        });
        FOpenList.erase(std::find(FOpenList.begin(), FOpenList.end(), event.Node));
        ++FStep;
        return;
    }
}

std::vector<std::int32_t> TSearchReplay::ExpansionOrder() const {
    std::vector<std::int32_t> order;
    for (std::size_t i : FExpandEvents)
        order.push_back(FTrace.Events[i].Node);
    return order;
}

std::vector<std::int32_t> TSearchReplay::Route() const {
    std::vector<std::int32_t> route;
    if (!FTrace.Found || FStep < Steps())
        return route;
    // The parents were written in this search, each to a node closed before, so the chain
    // reaches the start within as many steps as nodes were closed.
    for (std::int32_t n = FTrace.Goal; n >= 0 && n != FTrace.Start; n = Node(n).Parent) {
        route.push_back(n);
        // With 3 expansions a route has at most 3 nodes, so a fourth ends the walk.
        if (static_cast<std::int32_t>(route.size()) > Steps())
            break;
    }
    return route;
}

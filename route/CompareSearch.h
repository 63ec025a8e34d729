#pragma once
#include "nodes/NodeList.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Textbook searches beside the plate's own, to show what it finds against the shortest route
// and the common variants. They read the nodes' neighbour lists and positions with the same
// edge costs and estimate, and keep all their state to themselves: the nodes stay untouched.

// The order in which a search takes nodes from its open set; the node index breaks the ties
// left, so every order is total and the outcome does not depend on how the set is kept.
enum class TCompareOrder : std::uint8_t {
    // By g. A node taken is closed for good; g and parent change only when strictly lower.
    Dijkstra,
    // By f = g + h, then h. As Dijkstra otherwise: closed nodes are not reopened.
    AStar,
    // By h. A node's parent is set once, when it is first reached.
    Greedy,
};

// Its name in the comparison rows: "dijkstra", "astar" or "greedy".
std::string_view CompareOrderName(TCompareOrder order);

// What one search found and how much work it took.
struct TRouteFigures {
    bool Found = false;
    // Edges of the route and their summed costs; 0 without a route.
    std::int32_t Hops = 0;
    std::int64_t Length = 0;
    // Nodes taken from the open set and closed, the goal included.
    std::int32_t Expanded = 0;
    // The most distinct nodes the open set held at once.
    std::int32_t OpenPeak = 0;
    bool operator==(const TRouteFigures&) const = default;
};

class TCompareSearch {
  public:
    explicit TCompareSearch(TCompareOrder order) : FOrder(order) {}

    TCompareOrder Order() const { return FOrder; }

    // Searches from start to goal, node indices of the collection; it ends when the goal is
    // taken from the open set. Endpoints outside the collection give no route, and neighbour
    // entries outside it are passed over. Storage is kept for the next search, so a search
    // over a graph no larger than an earlier one allocates nothing.
    void Search(const TNodeList& nodes, std::int32_t start, std::int32_t goal);

    const TRouteFigures& Figures() const { return FFigures; }
    // The route's nodes from the start to the goal, both included; empty without a route.
    const std::vector<std::int32_t>& Route() const { return FRoute; }
    // The closed nodes in the order they were closed.
    const std::vector<std::int32_t>& ClosedNodes() const { return FClosedNodes; }

  private:
    enum class TState : std::uint8_t { Unseen, Open, Closed };
    struct TNodeState {
        std::int64_t G = 0;
        std::int32_t H = 0;
        std::int32_t Parent = -1;
        TState State = TState::Unseen;
    };
    // An entry of the open set. A node whose g fell is entered again with its new keys; the
    // entry left behind comes later in the order and is dropped when taken after the node
    // was closed.
    struct TOpenEntry {
        std::int64_t Key = 0;
        std::int32_t Tie = 0;
        std::int32_t Node = 0;
    };

    // The heap's order: it keeps the entry that comes first at its front.
    static bool ComesLater(const TOpenEntry& a, const TOpenEntry& b);

    void Begin(std::int32_t nodeCount);
    void Reach(std::int32_t node, std::int32_t parent, std::int64_t g);
    void Push(std::int32_t node);
    // The open node that comes first in the order, taken out of the set; -1 when it is empty.
    std::int32_t TakeFirst();
    void Expand(std::int32_t cur);
    void BuildRoute(std::int32_t start, std::int32_t goal);
    TNodeState& State(std::int32_t node) { return FNodes[static_cast<std::size_t>(node)]; }

    TCompareOrder FOrder;
    // Set for the duration of Search.
    const TNodeList* FGraph = nullptr;
    const TAgent* FGoal = nullptr;
    std::int32_t FOpenCount = 0;
    std::vector<TNodeState> FNodes;
    std::vector<TOpenEntry> FOpen;
    std::vector<std::int32_t> FRoute;
    std::vector<std::int32_t> FClosedNodes;
    TRouteFigures FFigures;
};

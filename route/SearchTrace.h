#pragma once
#include <cstdint>
#include <vector>

// What one search did, event by event, recorded by the search itself when its caller hands it
// a trace. It holds node indices and the costs written, never copies of the open list: a
// replay rebuilds the list by doing the same appends, the same sorts and the same removals.
enum class TSearchEventKind : std::uint8_t {
    // Node is closed and its neighbours are looked at.
    Expand,
    // Node is put on the open list with Parent and the costs given.
    Append,
    // Node, already on the list, takes Parent and the costs given (its g did not grow).
    Rescore,
    // The open list is sorted, then the node under expansion leaves it.
    Sort,
};

struct TSearchEvent {
    TSearchEventKind Kind = TSearchEventKind::Expand;
    std::int32_t Node = -1;
    std::int32_t Parent = -1;
    std::int32_t CostSoFar = 0;
    std::int32_t CostToGoal = 0;
    std::int32_t CostTotal = 0;
};

struct TSearchTrace {
    std::int32_t Start = -1;
    std::int32_t Goal = -1;
    std::int32_t NodeCount = 0;
    bool Found = false;
    std::vector<TSearchEvent> Events;

    // Forgets the last search, keeping the storage, and notes the next one's ends.
    void Begin(std::int32_t start, std::int32_t goal, std::int32_t nodeCount) {
        Start = start;
        Goal = goal;
        NodeCount = nodeCount;
        Found = false;
        Events.clear();
    }
};

#pragma once
#include "route/SearchTrace.h"

#include <cstdint>
#include <vector>

// A traced search shown step by step: the state after a number of its expansions, rebuilt
// from the trace with the same open-list sort the search used. Step 0 has only the start on
// the open list; the last step is the search's end.
class TSearchReplay {
  public:
    struct TNodeState {
        std::int32_t CostSoFar = 0;
        std::int32_t CostToGoal = 0;
        std::int32_t CostTotal = 0;
        std::int32_t Parent = -1;
        bool Closed = false;
    };

    // The trace must outlive the replay and stay unchanged.
    explicit TSearchReplay(const TSearchTrace& trace);

    const TSearchTrace& Trace() const { return FTrace; }
    std::int32_t Steps() const { return static_cast<std::int32_t>(FExpandEvents.size()); }
    std::int32_t Step() const { return FStep; }
    // Shows the state after `step` expansions, clamped to 0..Steps().
    void GoTo(std::int32_t step);

    // The node expanded in the step shown; -1 at step 0.
    std::int32_t Current() const { return FCurrent; }
    // Front to back; the last entry is expanded next.
    const std::vector<std::int32_t>& OpenList() const { return FOpenList; }
    const TNodeState& Node(std::int32_t index) const {
        return FNodes[static_cast<std::size_t>(index)];
    }
    // The nodes in the order they were expanded, all steps.
    std::vector<std::int32_t> ExpansionOrder() const;
    // At the last step of a search that found the goal: goal first, then each parent up to the
    // node after the start. Empty otherwise.
    std::vector<std::int32_t> Route() const;

  private:
    void Restart();
    void Apply(const TSearchEvent& event);

    const TSearchTrace& FTrace;
    // Index in the trace of each expansion's first event.
    std::vector<std::size_t> FExpandEvents;
    std::size_t FNextEvent = 0;
    std::int32_t FStep = 0;
    std::int32_t FCurrent = -1;
    std::vector<std::int32_t> FOpenList;
    std::vector<TNodeState> FNodes;
};

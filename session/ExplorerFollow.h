#pragma once
#include "plate/Plate.h"
#include "route/SearchReplay.h"
#include "route/SearchTrace.h"
#include "session/ExplorerText.h"

#include <cstdint>
#include <optional>
#include <vector>

// "Suche verfolgen": the last frame's search replayed expansion by expansion from the trace the
// search recorded, with the node chosen and the replay's play state. The front-end runs the
// play's clock, hands the plate its trace and reads the plate for it; this only keeps the state.
class TExplorerFollow {
  public:
    // How far from a node's centre a point still points at it, in plate pixels.
    static constexpr std::int32_t ReachPixels = 8;

    // One entry of the open list, front to back; the last is expanded next.
    struct TOpenEntry {
        // 1 for the front.
        std::int32_t Place = 0;
        std::int32_t Node = -1;
        std::int32_t F = 0;
        std::int32_t G = 0;
        std::int32_t H = 0;
        bool operator==(const TOpenEntry&) const = default;
    };
    enum TOpenColumn { Place, Node, F, G, H, OpenColumnCount };

    TExplorerFollow() = default;
    // The replay refers to the trace kept here.
    TExplorerFollow(const TExplorerFollow&) = delete;
    TExplorerFollow& operator=(const TExplorerFollow&) = delete;

    // Starts or stops tracing; returns the trace kept here for the plate's searches to record
    // into, nullptr when off. The plate must not run a frame while it is handed the trace.
    TSearchTrace* SetTracing(bool on);
    bool Tracing() const { return FTracing; }
    // Notes that the plate ran a frame, so that its trace, if recorded, is the one to follow.
    void FrameRan(const TPlate& plate);
    // The trace belongs to the frame the plate shows, and that frame ran a search.
    bool HasTraceOf(const TPlate& plate) const;

    bool Following() const { return FReplay.has_value(); }
    // Follows the plate's last search from its end, the last step; false, changing nothing,
    // without HasTraceOf(plate) or while following already.
    bool Enter(const TPlate& plate);
    void Leave();
    // Steps are clamped to the replay's; nothing happens while not following.
    void GoTo(std::int32_t step);
    void Forward();
    void Back();
    const TSearchReplay* Replay() const { return FReplay ? &*FReplay : nullptr; }

    // Play runs from the start when the end is shown, and stops at the end.
    void TogglePlay();
    bool Playing() const { return FPlaying; }
    // The play's step, due every PlayIntervalMilliseconds; it stops at the end.
    void PlayStep();
    // 0: as fast as possible.
    void SetPlayFramesPerSecond(std::int32_t framesPerSecond);
    std::int32_t PlayIntervalMilliseconds() const { return FPlayInterval; }

    // The node chosen on the plate, -1 for none.
    std::int32_t Selected() const { return FSelected; }
    void Select(std::int32_t node) { FSelected = node; }

    // The open list at the step shown with each entry's costs; empty while not following.
    std::vector<TOpenEntry> OpenList() const;
    // The chosen node's place in OpenList, from 0; -1 when it is not listed.
    std::int32_t SelectedEntry() const;
    static TExplorerText OpenColumnName(TOpenColumn column);
    // What the step shown did; empty while not following.
    TExplorerText StepText() const;
    // The Explorer's mode line, and what the window's title adds to the plate's.
    TExplorerText ModeText() const;
    TExplorerText TitleText() const;
    // The mode line after following was asked for a frame that ran no search.
    static TExplorerText NoSearchText();

  private:
    TSearchTrace FTrace;
    bool FTracing = false;
    std::int64_t FTracedFrame = -1;
    std::optional<TSearchReplay> FReplay;
    std::int32_t FSelected = -1;
    bool FPlaying = false;
    std::int32_t FPlayInterval = 0;
};

// The node within ReachPixels of a point on the plate, the first of the nearest; -1 for none.
std::int32_t NodeAt(const TPlate& plate, std::int32_t x, std::int32_t y);
// What the Explorer tells of a node, line by line: index, place and role, its costs and state in
// the followed search at its step (when one is given), neighbours and strongest mark. Empty for
// an index the plate does not hold.
std::vector<TExplorerText> NodeLines(const TPlate& plate, std::int32_t node,
                                     const TSearchReplay* followed);

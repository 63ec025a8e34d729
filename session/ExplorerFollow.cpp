/*
 * Keeps one recorded search for replay and words what the replay shows. Tracing is switched on
 * before a frame, FrameRan notes the frame afterwards, and Enter then opens a replay over that
 * trace if it still fits the plate. Stepping and play only move the replay's step; the open list
 * and the texts are read from it on demand, so nothing needs refreshing after a move. Leave drops
 * the replay but keeps the trace, so the same search can be entered again.
 */
#include "session/ExplorerFollow.h"

#include <algorithm>

// Switching off clears neither the trace nor its frame number, so a search already recorded can
// still be entered until the next frame runs.
TSearchTrace* TExplorerFollow::SetTracing(bool on) {
    FTracing = on;
    return on ? &FTrace : nullptr;
}

void TExplorerFollow::FrameRan(const TPlate& plate) {
    FTracedFrame = FTracing ? plate.FrameCount : -1;
}

// The node count is compared too, because the trace addresses nodes by index and would no longer
// match a plate that gained or lost nodes since the frame.
bool TExplorerFollow::HasTraceOf(const TPlate& plate) const {
    return FTracedFrame == plate.FrameCount && plate.Search.FrameSearched &&
           FTrace.NodeCount == plate.FNodes.Count();
}

bool TExplorerFollow::Enter(const TPlate& plate) {
    if (Following() || !HasTraceOf(plate))
        return false;
    FReplay.emplace(FTrace);
    FReplay->GoTo(FReplay->Steps());
    FSelected = -1;
    return true;
}

void TExplorerFollow::Leave() {
    FPlaying = false;
    FReplay.reset();
    FSelected = -1;
}

void TExplorerFollow::GoTo(std::int32_t step) {
    if (Following())
        FReplay->GoTo(step);
}

void TExplorerFollow::Forward() {
    if (Following())
        GoTo(FReplay->Step() + 1);
}

void TExplorerFollow::Back() {
    if (Following())
        GoTo(FReplay->Step() - 1);
}

void TExplorerFollow::TogglePlay() {
    if (!Following())
        return;
    // Play paused in the middle resumes from there; only play started at the last step rewinds,
    // for example from step 12 of 12 to 0.
    if (!FPlaying && FReplay->Step() >= FReplay->Steps())
        GoTo(0);
    FPlaying = !FPlaying;
}

void TExplorerFollow::PlayStep() {
    // FPlaying implies a replay, since TogglePlay sets it only while following and Leave clears
    // it; FReplay therefore needs no check of its own below.
    if (!FPlaying)
        return;
    // Arriving at the last step leaves play on, and the next call ends it: with 3 steps, a call at
    // step 2 moves to 3 and the one after clears FPlaying.
    if (FReplay->Step() >= FReplay->Steps())
        FPlaying = false;
    else
        GoTo(FReplay->Step() + 1);
}

void TExplorerFollow::SetPlayFramesPerSecond(std::int32_t framesPerSecond) {
    // Whole milliseconds, rounded down: 30 frames per second gives 33, and a rate above 1000 gives
    // 0, just as zero or a negative rate does.
    FPlayInterval = framesPerSecond > 0 ? 1000 / framesPerSecond : 0;
}

std::vector<TExplorerFollow::TOpenEntry> TExplorerFollow::OpenList() const {
    std::vector<TOpenEntry> entries;
    if (!Following())
        return entries;
    const std::vector<std::int32_t>& open = FReplay->OpenList();
    entries.reserve(open.size());
    for (std::size_t i = 0; i < open.size(); ++i) {
        const TSearchReplay::TNodeState& s = FReplay->Node(open[i]);
        entries.push_back(
            {static_cast<std::int32_t>(i + 1), open[i], s.CostTotal, s.CostSoFar, s.CostToGoal});
    }
    return entries;
}

std::int32_t TExplorerFollow::SelectedEntry() const {
    if (!Following() || FSelected < 0)
        return -1;
    const std::vector<std::int32_t>& open = FReplay->OpenList();
    // This position counts from 0 while TOpenEntry::Place counts from 1, so the front entry yields
    // 0.
    const auto place = std::find(open.begin(), open.end(), FSelected);
    return place == open.end() ? -1 : static_cast<std::int32_t>(place - open.begin());
}

TExplorerText TExplorerFollow::OpenColumnName(TOpenColumn column) {
    // Indexed by TOpenColumn, so the order must follow the enum; OpenColumnCount is not a valid
    // argument.
    static const TExplorerText names[OpenColumnCount] = {
        Translatable("TExplorerDock", "Platz"), Translatable("TExplorerDock", "Knoten"),
        Verbatim("f"), Verbatim("g"), Verbatim("h")};
    return names[column];
}

TExplorerText TExplorerFollow::StepText() const {
    if (!Following())
        return {};
    const TSearchReplay& replay = *FReplay;
    if (replay.Current() < 0)
        return Translatable("TExplorerDock", "Schritt 0 von %1: der Start %2 auf der offenen Liste")
            .With({Number(replay.Steps()), Number(replay.Trace().Start)});
    return Translatable("TExplorerDock", "Schritt %1 von %2: Knoten %3 expandiert")
        .With({Number(replay.Step()), Number(replay.Steps()), Number(replay.Current())});
}

TExplorerText TExplorerFollow::ModeText() const {
    if (!Following())
        return Translatable("TExplorer", "Modus: Lauf");
    return Translatable("TExplorer", "Modus: Suche verfolgen (Inspektor), Schritt %1 von %2")
        .With({Number(FReplay->Step()), Number(FReplay->Steps())});
}

TExplorerText TExplorerFollow::TitleText() const {
    if (!Following())
        return {};
    return Translatable("TExplorer", " – Suche verfolgen, Schritt %1 von %2")
        .With({Number(FReplay->Step()), Number(FReplay->Steps())});
}

TExplorerText TExplorerFollow::NoSearchText() {
    return Translatable("TExplorer", "Modus: Lauf (im gezeigten Bild lief keine Suche)");
}

std::int32_t NodeAt(const TPlate& plate, std::int32_t x, std::int32_t y) {
    const TNodeList& nodes = plate.FNodes;
    std::int32_t nearest = -1;
    // One more than the reach, so that the strict comparison accepts a distance of 8 and rejects
    // 9. It also keeps the lowest index when two nodes are equally near.
    std::int32_t best = TExplorerFollow::ReachPixels + 1;
    for (std::int32_t i = 0; i < nodes.Count(); ++i) {
        const std::int32_t d = nodes[i].DistanceTo(x, y);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

namespace {

TExplorerText RoleName(std::int32_t role) {
    switch (role) {
    case TRole::Start:
        return Translatable("TSearchInspector", "Start");
    case TRole::Goal:
        return Translatable("TSearchInspector", "Ziel");
    default:
        return Translatable("TSearchInspector", "gewöhnlich");
    }
}

TExplorerText StateText(const TSearchReplay& replay, std::int32_t node) {
    // Closed is tested first; a node that is neither closed nor on the open list counts as not
    // reached.
    if (replay.Node(node).Closed)
        return Translatable("TSearchInspector", "geschlossen");
    const std::vector<std::int32_t>& open = replay.OpenList();
    const auto place = std::find(open.begin(), open.end(), node);
    if (place == open.end())
        return Translatable("TSearchInspector", "nicht erreicht");
    return Translatable("TSearchInspector", "offen, Platz %1 von %2")
        .With({Number(place - open.begin() + 1), Number(static_cast<std::int64_t>(open.size()))});
}

} // namespace

std::vector<TExplorerText> NodeLines(const TPlate& plate, std::int32_t node,
                                     const TSearchReplay* followed) {
    std::vector<TExplorerText> lines;
    if (node < 0 || node >= plate.FNodes.Count())
        return lines;
    const TAgent& n = plate.FNodes[node];
    lines.push_back(Translatable("TSearchInspector", "Knoten %1 bei (%2, %3)\nRolle: %4")
                        .With({Number(node), Number(n.FX), Number(n.FY), RoleName(n.FRole)}));
    // The trace may cover fewer nodes than the plate holds; a node beyond it gets no cost lines.
    if (followed != nullptr && node < followed->Trace().NodeCount) {
        const TSearchReplay::TNodeState& s = followed->Node(node);
        // The plate's own names of g, h and f, for a reader who follows the code.
        lines.push_back(Verbatim("FCostSoFar (g): %1\nFCostToGoal (h): %2\nFCostTotal (f): %3\n%4")
                            .With({Number(s.CostSoFar), Number(s.CostToGoal), Number(s.CostTotal),
                                   StateText(*followed, node)}));
    }
    lines.push_back(Translatable("TSearchInspector", "Nachbarn: %1")
                        .With({Number(static_cast<std::int64_t>(n.FNeighbours.size()))}));
    const auto marks = n.FMarks.Positive();
    // Compares the marks by strength, the second of each pair; the first of equal ones wins, and
    // without a positive mark the result is end().
    const auto strongest =
        std::max_element(marks.begin(), marks.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    lines.push_back(strongest == marks.end()
                        ? Translatable("TSearchInspector", "stärkste Markierung: keine")
                        : Translatable("TSearchInspector", "stärkste Markierung: %1 zu Knoten %2")
                              .With({Decimal(strongest->second, 2), Number(strongest->first)}));
    return lines;
}

#include "base/PlateMath.h"
#include "plate/EdgeRunRoom.h"
#include "plate/FrameStep.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

using TPositions = std::vector<std::array<std::int32_t, 2>>;

// A link is drawn as wide as the marking that the node it is drawn from holds for it. Most
// markings are 0.0, whose width needs no rounding.
std::int32_t WidthOf(double mark) {
    return mark == 0.0 ? 1 : Round(mark) + 1;
}

// Every node's edges in index order, each from the node's recorded position to its
// neighbour's, as a run of strokes. Each stroke names the width of its twin, the stroke of the
// same link drawn from the neighbour's end, when the neighbour lists it too.
class TEdgeRun final : public TStrokeRun {
  public:
    // The run keeps its chunk and walks in rooms[0], its parts in the rooms after.
    TEdgeRun(const TNodeList& nodes, const TPositions& positions, TEdgeRunRooms& rooms)
        : TEdgeRun(nodes, positions, 0, nodes.Count(), std::nullopt, rooms, 0) {}

    std::span<const TStroke> Next() override;
    std::optional<TStroke> Last() const override;
    // Parts by ranges of nodes with about as many strokes each.
    std::vector<std::unique_ptr<TStrokeRun>> Split(std::size_t parts, std::size_t least) override;

  private:
    // The edges of the nodes from firstNode up to endNode; ascending, when known, whether
    // every list is in ascending order.
    TEdgeRun(const TNodeList& nodes, const TPositions& positions, std::int32_t firstNode,
             std::int32_t endNode, std::optional<bool> ascending, TEdgeRunRooms& rooms,
             std::size_t room)
        : FNodes(nodes), FPositions(positions), FFirstNode(firstNode), FEndNode(endNode),
          FRooms(rooms), FChunk(rooms[room].Chunk), FNode(firstNode), FKnownAscending(ascending),
          FTwins(rooms[room].Twins) {}
    bool AllAscending() const;

    static constexpr std::size_t ChunkSize = 4096;

    TStroke StrokeOf(std::int32_t index, std::int32_t j, std::int32_t width,
                     std::int32_t twinWidth) const;
    std::int32_t TwinWidthOf(std::int32_t index, std::int32_t j) const;
    void Start();
    std::int32_t NextWidth(std::int32_t j);
    std::int32_t NextTwinWidth(std::int32_t index, std::int32_t j);

    const TNodeList& FNodes;
    const TPositions& FPositions;
    std::int32_t FFirstNode;
    std::int32_t FEndNode;
    TEdgeRunRooms& FRooms;
    std::vector<TStroke>& FChunk;
    std::int32_t FNode;
    std::optional<bool> FKnownAscending;
    std::size_t FEntry = 0;
    bool FStarted = false;
    // With every list in ascending order, each node's list and markings are read once, in
    // step: its own markings as its strokes go by, and, per node, how far the nodes before
    // have come in its list and markings looking for their twins.
    bool FAscending = false;
    std::optional<TMarks::TReader> FOwnMarks;
    using TTwinWalk = TEdgeRunRoom::TTwinWalk;
    std::vector<TTwinWalk>& FTwins;
};

TStroke TEdgeRun::StrokeOf(std::int32_t index, std::int32_t j, std::int32_t width,
                           std::int32_t twinWidth) const {
    const auto& from = FPositions[static_cast<std::size_t>(index)];
    const auto& to = FPositions[static_cast<std::size_t>(j)];
    return {{from[0], from[1]}, {to[0], to[1]}, width, twinWidth};
}

std::int32_t TEdgeRun::TwinWidthOf(std::int32_t index, std::int32_t j) const {
    const auto& list = FNodes[j].FNeighbours;
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [index](const TNeighbour& e) { return e.Index == index; });
    return listed ? WidthOf(FNodes[j].FMarks.Get(index)) : 0;
}

bool TEdgeRun::AllAscending() const {
    for (std::int32_t i = 0; i < FNodes.Count(); ++i) {
        const auto& list = FNodes[i].FNeighbours;
        if (std::adjacent_find(list.begin(), list.end(),
                               [](const TNeighbour& a, const TNeighbour& b) {
                                   return a.Index >= b.Index;
                               }) != list.end())
            return false;
    }
    return true;
}

void TEdgeRun::Start() {
    FStarted = true;
    FChunk.reserve(ChunkSize);
    FAscending = FKnownAscending ? *FKnownAscending : AllAscending();
    if (!FAscending)
        return;
    // Each twin walk starts at the first node of this run.
    FTwins.clear();
    FTwins.reserve(static_cast<std::size_t>(FNodes.Count()));
    for (std::int32_t i = 0; i < FNodes.Count(); ++i) {
        const auto& list = FNodes[i].FNeighbours;
        const TNeighbour* first = std::lower_bound(
            list.data(), list.data() + list.size(), FFirstNode,
            [](const TNeighbour& e, std::int32_t index) { return e.Index < index; });
        FTwins.push_back({first, list.data() + list.size(), TMarks::TReader(FNodes[i].FMarks)});
    }
}

std::vector<std::unique_ptr<TStrokeRun>> TEdgeRun::Split(std::size_t parts, std::size_t least) {
    std::vector<std::unique_ptr<TStrokeRun>> runs;
    std::int64_t total = 0;
    for (std::int32_t i = FFirstNode; i < FEndNode; ++i)
        total += static_cast<std::int64_t>(FNodes[i].FNeighbours.size());
    parts = std::min(parts, static_cast<std::size_t>(total) / std::max<std::size_t>(least, 1));
    if (FStarted || parts <= 1)
        return runs;
    const bool ascending = AllAscending();
    // Rooms for the parts after the run's own, made before any part starts.
    while (FRooms.size() < parts + 1)
        FRooms.emplace_back();
    std::int32_t first = FFirstNode;
    std::int64_t sofar = 0;
    for (std::size_t k = 1; k <= parts; ++k) {
        // Up to where the strokes so far reach the k-th share.
        const std::int64_t share =
            total * static_cast<std::int64_t>(k) / static_cast<std::int64_t>(parts);
        std::int32_t end = first;
        while (end < FEndNode &&
               (k == parts ||
                sofar + static_cast<std::int64_t>(FNodes[end].FNeighbours.size()) <= share)) {
            sofar += static_cast<std::int64_t>(FNodes[end].FNeighbours.size());
            ++end;
        }
        if (end > first)
            runs.push_back(std::unique_ptr<TStrokeRun>(
                new TEdgeRun(FNodes, FPositions, first, end, ascending, FRooms, runs.size() + 1)));
        first = end;
    }
    return runs;
}

std::int32_t TEdgeRun::NextWidth(std::int32_t j) {
    return WidthOf(FAscending ? FOwnMarks->At(j) : FNodes[FNode].FMarks.Get(j));
}

std::int32_t TEdgeRun::NextTwinWidth(std::int32_t index, std::int32_t j) {
    if (!FAscending)
        return TwinWidthOf(index, j);
    TTwinWalk& twin = FTwins[static_cast<std::size_t>(j)];
    while (twin.Next != twin.End && twin.Next->Index < index)
        ++twin.Next;
    const bool listed = twin.Next != twin.End && twin.Next->Index == index;
    return listed ? WidthOf(twin.Marks.At(index)) : 0;
}

std::span<const TStroke> TEdgeRun::Next() {
    if (!FStarted)
        Start();
    FChunk.clear();
    while (FNode < FEndNode && FChunk.size() < ChunkSize) {
        const auto& list = FNodes[FNode].FNeighbours;
        if (FEntry == 0)
            FOwnMarks.emplace(FNodes[FNode].FMarks);
        for (; FEntry < list.size() && FChunk.size() < ChunkSize; ++FEntry) {
            const std::int32_t j = list[FEntry].Index;
            const std::int32_t width = NextWidth(j);
            FChunk.push_back(StrokeOf(FNode, j, width, NextTwinWidth(FNode, j)));
        }
        if (FEntry == list.size()) {
            ++FNode;
            FEntry = 0;
        }
    }
    return FChunk;
}

std::optional<TStroke> TEdgeRun::Last() const {
    for (std::int32_t index = FEndNode - 1; index >= FFirstNode; --index) {
        const auto& list = FNodes[index].FNeighbours;
        if (!list.empty()) {
            const std::int32_t j = list.back().Index;
            return StrokeOf(index, j, WidthOf(FNodes[index].FMarks.Get(j)), TwinWidthOf(index, j));
        }
    }
    return std::nullopt;
}

} // namespace

void DrawEdgesAndPath(TPlate& plate) {
    TNodeList& nodes = plate.FNodes;
    const TSearchState& search = plate.Search;
    TLabelState& label = plate.Lbl_Pfad;
    TCanvas& canvas = plate.Pictures.BackBuffer->Canvas();
    if (plate.FEdgeRooms.empty())
        plate.FEdgeRooms.emplace_back();
    TEdgeRun edges(nodes, plate.Positions, plate.FEdgeRooms);
    canvas.DrawStrokes(clMaroon, edges);
    // Every node's edges start with a pen one pixel wide, so a last node without edges leaves
    // that width behind.
    if (nodes.Count() > 0 && nodes[nodes.Count() - 1].FNeighbours.empty())
        canvas.SetPenWidth(1);

    if (search.PathFound != 1) {
        label.FontColor = clRed;
        label.Caption = "kein Pfad möglich!";
        return;
    }
    label.FontColor = clGreen;
    label.Caption = "Pfad erstellt";

    const TExtended step = TExtended(plate.Sb_Mark().Position) / TExtended(10);
    TNodeRef nodeRef = search.FPathList.front();
    while (nodeRef != search.StartNode) {
        const TAgent& node = nodes[nodeRef.Index];
        TAgent& p = nodes[node.FParent.Index];
        const std::int32_t j = nodes.IndexOf(nodeRef);
        const double mark = p.FMarks.Get(j);
        if (mark < 15.0)
            p.FMarks.Set(j, (TExtended(mark) + step).ToDouble());
        canvas.SetPenColor(clYellow);
        canvas.SetPenStyle(TPenStyle::psSolid);
        canvas.SetPenWidth(WidthOf(p.FMarks.Get(j)));
        canvas.MoveTo(node.FX, node.FY);
        canvas.LineTo(p.FX, p.FY);
        nodeRef = node.FParent;
    }
}

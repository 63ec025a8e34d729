#include "plate/Plate.h"
#include "platform/PlateMath.h"

#include <algorithm>

namespace {

using TPositions = std::vector<std::array<std::int32_t, 2>>;

// A link is drawn as wide as the marking that the node it is drawn from holds for it.
std::int32_t WidthOf(double mark) {
    return Round(mark) + 1;
}

// Every node's edges in index order, each from the node's recorded position to its
// neighbour's, as a run of strokes. Each stroke names the width of its twin, the stroke of the
// same link drawn from the neighbour's end, when the neighbour lists it too.
class TEdgeRun final : public TStrokeRun {
  public:
    TEdgeRun(const TNodeList& nodes, const TPositions& positions)
        : FNodes(nodes), FPositions(positions) {}

    std::span<const TStroke> Next() override;
    std::optional<TStroke> Last() const override;

  private:
    static constexpr std::size_t ChunkSize = 4096;

    TStroke StrokeOf(std::int32_t index, std::int32_t j, std::int32_t twinWidth) const;
    std::int32_t TwinWidthOf(std::int32_t index, std::int32_t j) const;
    std::int32_t NextTwinWidth(std::int32_t index, std::int32_t j);
    bool ListsAscend() const;

    const TNodeList& FNodes;
    const TPositions& FPositions;
    std::vector<TStroke> FChunk;
    std::int32_t FNode = 0;
    std::size_t FEntry = 0;
    // With every list in ascending order, the twins are found by walking each list once:
    // per node, how far the nodes before have passed in its list.
    bool FStarted = false;
    bool FAscending = false;
    std::vector<std::size_t> FPassed;
};

TStroke TEdgeRun::StrokeOf(std::int32_t index, std::int32_t j, std::int32_t twinWidth) const {
    const auto& from = FPositions[static_cast<std::size_t>(index)];
    const auto& to = FPositions[static_cast<std::size_t>(j)];
    return {{from[0], from[1]}, {to[0], to[1]}, WidthOf(FNodes[index].FMarks.Get(j)), twinWidth};
}

std::int32_t TEdgeRun::TwinWidthOf(std::int32_t index, std::int32_t j) const {
    const auto& list = FNodes[j].FNeighbours;
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [index](const TNeighbour& e) { return e.Index == index; });
    return listed ? WidthOf(FNodes[j].FMarks.Get(index)) : 0;
}

std::int32_t TEdgeRun::NextTwinWidth(std::int32_t index, std::int32_t j) {
    if (!FAscending)
        return TwinWidthOf(index, j);
    // The nodes ask in ascending order, so each list is passed once.
    const auto& list = FNodes[j].FNeighbours;
    std::size_t& passed = FPassed[static_cast<std::size_t>(j)];
    while (passed < list.size() && list[passed].Index < index)
        ++passed;
    const bool listed = passed < list.size() && list[passed].Index == index;
    return listed ? WidthOf(FNodes[j].FMarks.Get(index)) : 0;
}

bool TEdgeRun::ListsAscend() const {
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

std::span<const TStroke> TEdgeRun::Next() {
    if (!FStarted) {
        FStarted = true;
        FAscending = ListsAscend();
        FPassed.assign(static_cast<std::size_t>(FNodes.Count()), 0);
        FChunk.reserve(ChunkSize);
    }
    FChunk.clear();
    while (FNode < FNodes.Count() && FChunk.size() < ChunkSize) {
        const auto& list = FNodes[FNode].FNeighbours;
        for (; FEntry < list.size() && FChunk.size() < ChunkSize; ++FEntry) {
            const std::int32_t j = list[FEntry].Index;
            FChunk.push_back(StrokeOf(FNode, j, NextTwinWidth(FNode, j)));
        }
        if (FEntry == list.size()) {
            ++FNode;
            FEntry = 0;
        }
    }
    return FChunk;
}

std::optional<TStroke> TEdgeRun::Last() const {
    for (std::int32_t index = FNodes.Count() - 1; index >= 0; --index) {
        const auto& list = FNodes[index].FNeighbours;
        if (!list.empty()) {
            const std::int32_t j = list.back().Index;
            return StrokeOf(index, j, TwinWidthOf(index, j));
        }
    }
    return std::nullopt;
}

} // namespace

void TPlate::DrawEdgesAndPath() {
    TCanvas& canvas = BackBuffer->Canvas();
    TEdgeRun edges(FNodes, Positions);
    canvas.DrawStrokes(clMaroon, edges);
    // Every node's edges start with a pen one pixel wide, so a last node without edges leaves
    // that width behind.
    if (FNodes.Count() > 0 && FNodes[FNodes.Count() - 1].FNeighbours.empty())
        canvas.SetPenWidth(1);

    if (PathFound != 1) {
        Lbl_Pfad.FontColor = clRed;
        Lbl_Pfad.Caption = "kein Pfad möglich!";
        return;
    }
    Lbl_Pfad.FontColor = clGreen;
    Lbl_Pfad.Caption = "Pfad erstellt";

    const long double step = static_cast<long double>(Sb_Mark.Position) / 10.0L;
    TNodeRef nodeRef = FPathList.front();
    while (nodeRef != StartNode) {
        const TAgent& node = FNodes[nodeRef.Index];
        TAgent& p = FNodes[node.FParent.Index];
        const std::int32_t j = FNodes.IndexOf(nodeRef);
        const double mark = p.FMarks.Get(j);
        if (mark < 15.0)
            p.FMarks.Set(j, static_cast<double>(static_cast<long double>(mark) + step));
        canvas.SetPenColor(clYellow);
        canvas.SetPenStyle(TPenStyle::psSolid);
        canvas.SetPenWidth(WidthOf(p.FMarks.Get(j)));
        canvas.MoveTo(node.FX, node.FY);
        canvas.LineTo(p.FX, p.FY);
        nodeRef = node.FParent;
    }
}

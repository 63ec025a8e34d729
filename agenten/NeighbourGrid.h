#pragma once
#include "agenten/NodeList.h"

#include <array>
#include <cstdint>
#include <vector>

// The rounded distance of two integer points whose squared distance is s: the same value
// PlateDistance gives, since the root of an integer never lies close enough to a half for the
// rounding to tell them apart. For s below 2^40.
std::int32_t RoundedRoot(std::int64_t s);

// Finds every node's neighbours and nearest node as a scan of the whole collection would,
// while measuring only the pairs that lie in neighbouring cells of a uniform grid whose cells
// are as wide as the largest attach distance. Whether a node is closer than an attach distance
// or than the nearest so far is decided on the squared distance; a root is taken only for
// the pairs that pass. Nodes far off the plate, which a grid over the plate does not hold, are
// measured against every node.
class TNeighbourGrid {
  public:
    using TPositions = std::vector<std::array<std::int32_t, 2>>;
    struct TBounds {
        std::int32_t Left;
        std::int32_t Top;
        std::int32_t Right;
        std::int32_t Bottom;
    };

    // Every node must have begun its scan (BeginScan). Feeds each node, in ascending index
    // order, every NoteScanned call of a whole scan that can change it, then makes its nearest
    // node exact where a node beyond the neighbouring cells may be the nearest.
    void Scan(TNodeList& nodes, const TPositions& positions, const TBounds& plate);

  private:
    void File(const TNodeList& nodes, const TPositions& positions, const TBounds& plate);
    void NoteFromCells(TNodeList& nodes, std::int32_t i, std::int32_t x, std::int32_t y);
    void NoteFromAll(TNodeList& nodes, const TPositions& positions, std::int32_t i);
    void NoteFromOutliers(TNodeList& nodes, const TPositions& positions, std::int32_t i);
    void Note(TAgent& node, std::int32_t place, std::int32_t idx, std::int32_t d);
    void CompleteNearest(TAgent& node, std::int32_t place) const;
    std::int32_t CellOf(std::int32_t x, std::int32_t y) const;

    std::int32_t FCellSize = 1;
    std::int32_t FLeft = 0;
    std::int32_t FTop = 0;
    std::int32_t FColumns = 0;
    std::int32_t FRows = 0;
    // The nodes filed by cell: cell c holds places FCellStart[c] up to FCellStart[c + 1],
    // in ascending node index. Per place: position, node index, and the largest squared
    // distance that could still change the node.
    std::vector<std::int32_t> FCellStart;
    std::vector<std::int32_t> FX;
    std::vector<std::int32_t> FY;
    std::vector<std::int32_t> FIndex;
    std::vector<std::int32_t> FLimit;
    std::vector<std::int32_t> FAttachLimit;
    // Per node index: its place, or -1 for a node outside the grid.
    std::vector<std::int32_t> FPlaceOf;
    std::vector<std::int32_t> FOutliers;
    std::vector<std::int32_t> FNextPlace;
};

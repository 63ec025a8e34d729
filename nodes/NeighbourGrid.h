#pragma once
#include "base/PlateMath.h"
#include "base/ThreadPool.h"
#include "nodes/NodeList.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// Finds every node's neighbours and nearest node as a scan of the whole collection would,
// while measuring only the pairs that lie within the largest attach distance of each other,
// found through a uniform grid. Whether a node is closer than an attach distance or than the
// nearest so far is decided on the squared distance; a root is taken only for the pairs that
// pass. Each node's neighbours are gathered in ascending index order into the room of the
// worker that gathers its part, then handed to the node in one go. A node's nearest node beyond the
// reach is found by searching the grid outwards. Nodes far off the plate, which the grid does not
// hold, are measured against every node. The gathering and the handing over are split among the
// threads of a pool by the nodes that receive, so that each node's candidates still come in
// ascending index order and the result is the same for every thread count.
class TNeighbourGrid {
  public:
    using TPositions = std::vector<std::array<std::int32_t, 2>>;
    struct TBounds {
        std::int32_t Left;
        std::int32_t Top;
        std::int32_t Right;
        std::int32_t Bottom;
    };

    // Gives every node what its scan of the whole collection would leave: the neighbour lists
    // FNeighbours and FNearIdx and the nearest node in FNearestDist and FNearIdx[0].
    void Scan(TNodeList& nodes, const TPositions& positions, const TBounds& plate,
              TThreadPool& pool);

  private:
    // Gives every node its slot, those on the grid sorted by cell, and the slot its starting
    // values; sizes the grid and the reach to the positions and the widest attach distance.
    void SortIntoCells(const TNodeList& nodes, const TPositions& positions, const TBounds& plate);
    // The slots of the cells from firstColumn to lastColumn of a row, which follow one another.
    std::pair<std::size_t, std::size_t> SlotsOfCells(std::int32_t row, std::int32_t firstColumn,
                                                     std::int32_t lastColumn) const;
    // Calls visit(first, last) for the slots within the reach of (x, y), a row at a time, in
    // the grid's rows from firstRow up to endRow.
    template <class TVisit>
    void VisitSlotsInReach(std::int32_t x, std::int32_t y, std::int32_t firstRow,
                           std::int32_t endRow, TVisit visit) const;
    // The rounded distance of the nodes in two slots.
    std::int32_t DistanceBetween(std::size_t a, std::size_t b) const;
    void ReserveNeighbourRoom();
    // The nodes that receive in one part of the gathering: those in the slots from FirstSlot
    // up to EndSlot, which lie in the grid's rows from FirstRow up to EndRow, and for the last
    // part also the nodes off the grid.
    struct TGatherPart {
        std::size_t FirstSlot;
        std::size_t EndSlot;
        std::int32_t FirstRow;
        std::int32_t EndRow;
        bool OffGrid;
    };
    // Splits the receiving nodes into parts of about equal room.
    void SplitIntoParts(std::size_t parts);
    // The slots of one row that pass the test, with their squared distances.
    struct TPassing {
        std::int32_t Slot;
        std::int32_t Squared;
    };
    // What one worker gathers a part into, kept from part to part and frame to frame, so that
    // the lists it writes stay in its caches until they are handed over: per slot of the part,
    // its neighbours' indices in ascending order from FNeighbourStart[slot] - Base up to
    // FNeighbourEnd[slot] - Base, and their distances.
    struct TWorkRoom {
        std::size_t Base = 0;
        std::vector<std::int32_t> Indices;
        std::vector<std::uint16_t> Distances;
        std::vector<TPassing> Passing;
    };
    // Offers every node, in ascending index order, to the nodes of a part that can take it as
    // neighbour or nearest, into room.
    void GatherNeighbours(const TGatherPart& part, TWorkRoom& room);
    // Offers the node in sourceSlot to every node of a part on the grid within its reach.
    void OfferToNodesInReach(std::size_t sourceSlot, const TGatherPart& part, TWorkRoom& room);
    // Takes node idx at distance d into slot's neighbours and nearest node, where it belongs.
    void RecordCandidate(std::size_t slot, std::int32_t idx, std::int32_t d, TWorkRoom& room);
    // Writes the neighbours and the nearest node gathered in slot into node.
    void HandOverNeighbours(TAgent& node, std::size_t slot, const TWorkRoom& room) const;
    // Searches the grid outwards beyond the reach for a node nearer than any found.
    void FindNearestBeyondReach(TAgent& node, std::size_t slot) const;
    // The column and row of a position; below 0 left of and above the grid.
    std::int32_t ColumnOf(std::int32_t x) const { return (x - FLeft) >> FCellShift; }
    std::int32_t RowOf(std::int32_t y) const { return (y - FTop) >> FCellShift; }

    std::int32_t FCellShift = 0;
    std::int32_t FCellSize = 1;
    std::int32_t FLeft = 0;
    std::int32_t FTop = 0;
    std::int32_t FColumns = 0;
    std::int32_t FRows = 0;
    // The largest squared distance of a neighbour, and its root rounded down: how far each
    // node looks around itself.
    std::int64_t FReachSquared = -1;
    std::int32_t FReach = 0;
    // Per vertical distance up to the reach (or the grid's height): half the width of the
    // reach there, rounded down.
    std::vector<std::int32_t> FReachHalfWidth;
    // The nodes sorted by cell: cell c holds slots FCellStart[c] up to FCellStart[c + 1], in
    // ascending node index; the cells of a row follow one another.
    std::vector<std::int32_t> FCellStart;
    std::vector<std::int32_t> FNextFreeSlot; // while sorting: each cell's next free slot

    // Each node has one slot in the arrays below: the nodes on the grid in cell order, then
    // those off it.
    // Per slot: position, node index and attach distance; the largest squared distance of a
    // neighbour; the largest one at which a node can still become the nearest (at first
    // from where last frame's nearest node stands now); the larger of the two.
    std::vector<std::int32_t> FX;
    std::vector<std::int32_t> FY;
    std::vector<std::int32_t> FNodeIndex;
    std::vector<std::int32_t> FAttachDist;
    std::vector<std::int32_t> FAttachLimit;
    std::vector<std::int32_t> FNearLimit;
    std::vector<std::int32_t> FLimit;
    // Per slot: the nearest node found so far and its distance.
    std::vector<std::int32_t> FClosestDist;
    std::vector<std::int32_t> FClosestIndex;
    // Per slot: where its neighbours go in the room of the part that holds it, from
    // FNeighbourStart[slot] up to FNeighbourEnd[slot] (less the room's base); room up to
    // FNeighbourStart[slot + 1].
    std::vector<std::int32_t> FNeighbourStart;
    std::vector<std::int32_t> FNeighbourEnd;

    // Per node index: its slot. The nodes on the grid take the first slots, FOnGrid of them;
    // the nodes off it take the rest.
    std::vector<std::int32_t> FSlotOf;
    std::size_t FOnGrid = 0;
    std::vector<TGatherPart> FParts;
    // One per worker of the pool.
    std::vector<TWorkRoom> FRooms;
};

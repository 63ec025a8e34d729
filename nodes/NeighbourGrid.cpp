#include "nodes/NeighbourGrid.h"

#include "base/PlateMath.h"
#include "base/Room.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

// How far beyond the plate the grid reaches; nodes further off are measured against all.
constexpr std::int32_t GridMargin = 128;
// The grid holds no node further from the origin than this on either axis, so that the
// squared distance of two nodes it holds fits 32 bits.
constexpr std::int32_t MaxCoordinate = 16000;
// Cells about a quarter of the attach distance wide let a node's look-around follow its circle
// closely, row by row; their width is a power of two, so that a position finds its cell by a
// shift.
constexpr std::int64_t CellsPerAttachDistance = 4;
constexpr std::int32_t MinCellShift = 3;
constexpr std::int32_t MaxCellShift = 8;
// Neighbour distances are kept in 16 bits; this one stands for all that do not fit.
constexpr std::int32_t FarDistance = 0xFFFF;
// The gathering is split into at least this many parts per thread, so that a thread that is
// done early takes another part, and into parts of at most about this much room, so that the
// neighbour lists a part writes stay within the processor's caches.
constexpr std::size_t PartsPerThread = 4;
constexpr std::size_t RoomPerPart = std::size_t{1} << 18;
// With less room than this in all, a job costs the threads more than it gives: one part, on
// the caller's thread.
constexpr std::size_t RoomWorthThreads = std::size_t{1} << 16;
// The nearest distance at the start of a scan; only nodes nearer than this can be nearest.
constexpr std::int32_t NearestStart = TBaseShape::NearestStart;

// The largest squared distance whose rounded root is below limit, or -1 when none is.
std::int32_t LargestSquaredBelow(std::int64_t limit) {
    if (limit <= 0)
        return -1;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(limit * (limit - 1), std::numeric_limits<std::int32_t>::max()));
}

// The largest squared distance whose rounded root is not above d (d below NearestStart).
std::int64_t LargestSquaredUpTo(std::int64_t d) {
    return d * (d + 1);
}

// RoundedRoot, looked up for the squared distances of neighbours at every attach distance.
const std::vector<std::uint16_t> RoundedRoots = [] {
    std::vector<std::uint16_t> table(std::size_t{1} << 16);
    for (std::size_t q = 0; q < table.size(); ++q)
        table[q] = static_cast<std::uint16_t>(RoundedRoot(static_cast<std::int64_t>(q)));
    return table;
}();

inline std::int32_t LookedUpRoot(std::int32_t s) {
    return static_cast<std::size_t>(s) < RoundedRoots.size()
               ? RoundedRoots[static_cast<std::size_t>(s)]
               : RoundedRoot(s);
}

} // namespace

inline std::int32_t TNeighbourGrid::DistanceBetween(std::size_t a, std::size_t b) const {
    if (a < FOnGrid && b < FOnGrid) {
        const std::int32_t dx = FX[a] - FX[b];
        const std::int32_t dy = FY[a] - FY[b];
        return LookedUpRoot(dx * dx + dy * dy);
    }
    return PlateDistance(FX[a], FY[a], FX[b], FY[b]);
}

void TNeighbourGrid::SortIntoCells(const TNodeList& nodes, const TPositions& positions,
                                   const TBounds& plate) {
    const std::int32_t count = nodes.Count();
    std::int64_t widest = 0;
    for (std::int32_t i = 0; i < count; ++i)
        widest = std::max<std::int64_t>(widest, nodes[i].FAttachDist);
    FReachSquared = LargestSquaredBelow(widest);
    FReach = FReachSquared < 0 ? 0 : FloorRoot(FReachSquared);
    FCellShift = MinCellShift;
    while (FCellShift < MaxCellShift &&
           (std::int64_t{2} << FCellShift) * CellsPerAttachDistance <= widest)
        ++FCellShift;
    FCellSize = 1 << FCellShift;

    auto inside = [&plate](const std::array<std::int32_t, 2>& p) {
        return p[0] >= plate.Left - GridMargin && p[0] <= plate.Right + GridMargin &&
               p[1] >= plate.Top - GridMargin && p[1] <= plate.Bottom + GridMargin &&
               std::max(std::abs(p[0]), std::abs(p[1])) <= MaxCoordinate;
    };
    std::int32_t left = plate.Right + GridMargin;
    std::int32_t top = plate.Bottom + GridMargin;
    std::int32_t right = plate.Left - GridMargin;
    std::int32_t bottom = plate.Top - GridMargin;
    for (const auto& p : positions)
        if (inside(p)) {
            left = std::min(left, p[0]);
            top = std::min(top, p[1]);
            right = std::max(right, p[0]);
            bottom = std::max(bottom, p[1]);
        }
    FLeft = left;
    FTop = top;
    FColumns = right >= left ? ColumnOf(right) + 1 : 0;
    FRows = bottom >= top ? RowOf(bottom) + 1 : 0;
    // Half the width of the reach at each vertical distance that occurs on the grid.
    const std::int64_t tallest = std::min<std::int64_t>(FReach, std::int64_t{FRows} * FCellSize);
    FReachHalfWidth.resize(static_cast<std::size_t>(FReachSquared < 0 ? 0 : tallest + 1));
    for (std::size_t dy = 0; dy < FReachHalfWidth.size(); ++dy)
        FReachHalfWidth[dy] = FloorRoot(FReachSquared - static_cast<std::int64_t>(dy * dy));

    // A counting sort by cell that keeps ascending node indices within each cell.
    FCellStart.assign(static_cast<std::size_t>(FColumns * FRows) + 1, 0);
    FSlotOf.assign(static_cast<std::size_t>(count), -1);
    FOnGrid = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const auto& p = positions[static_cast<std::size_t>(i)];
        if (!inside(p))
            continue;
        ++FOnGrid;
        const std::int32_t cell = RowOf(p[1]) * FColumns + ColumnOf(p[0]);
        FSlotOf[static_cast<std::size_t>(i)] = cell;
        ++FCellStart[static_cast<std::size_t>(cell) + 1];
    }
    for (std::size_t c = 1; c < FCellStart.size(); ++c)
        FCellStart[c] += FCellStart[c - 1];

    // The nodes on the grid take the slots in cell order, those off it the slots after.
    const auto slots = static_cast<std::size_t>(count);
    for (auto* v : {&FX, &FY, &FNodeIndex, &FAttachDist, &FAttachLimit, &FNearLimit, &FLimit,
                    &FClosestDist, &FClosestIndex, &FNeighbourEnd})
        FitForOverwrite(*v, slots);
    FNeighbourStart.assign(slots + 1, 0);
    FNextFreeSlot.assign(FCellStart.begin(), FCellStart.end() - 1);
    std::size_t offSlot = FOnGrid;
    for (std::int32_t i = 0; i < count; ++i) {
        // Holds the node's cell, or -1 off the grid, until it holds the node's slot.
        std::int32_t& cellThenSlot = FSlotOf[static_cast<std::size_t>(i)];
        const std::size_t slot =
            cellThenSlot < 0
                ? offSlot++
                : static_cast<std::size_t>(FNextFreeSlot[static_cast<std::size_t>(cellThenSlot)]++);
        cellThenSlot = static_cast<std::int32_t>(slot);
        const TAgent& node = nodes[i];
        const auto& p = positions[static_cast<std::size_t>(i)];
        FX[slot] = p[0];
        FY[slot] = p[1];
        FNodeIndex[slot] = i;
        FAttachDist[slot] = node.FAttachDist;
        FAttachLimit[slot] = LargestSquaredBelow(node.FAttachDist);
        FClosestDist[slot] = NearestStart;
        FClosestIndex[slot] = -1;
        // Last frame's nearest node usually is this frame's too, or near it: nodes farther
        // away than it stands now cannot be the nearest.
        std::int64_t nearLimit = LargestSquaredBelow(NearestStart);
        const std::int32_t last = node.FNearIdx.empty() ? -1 : node.FNearIdx[0];
        if (last >= 0 && last < count && last != i) {
            const auto& q = positions[static_cast<std::size_t>(last)];
            const std::int64_t d = PlateDistance(p[0], p[1], q[0], q[1]);
            if (d < NearestStart)
                nearLimit = LargestSquaredUpTo(d);
        }
        FNearLimit[slot] = static_cast<std::int32_t>(nearLimit);
        FLimit[slot] = std::max(FAttachLimit[slot], FNearLimit[slot]);
    }
}

std::pair<std::size_t, std::size_t> TNeighbourGrid::SlotsOfCells(std::int32_t row,
                                                                 std::int32_t firstColumn,
                                                                 std::int32_t lastColumn) const {
    const auto rowStart = static_cast<std::size_t>(row) * static_cast<std::size_t>(FColumns);
    return {
        static_cast<std::size_t>(FCellStart[rowStart + static_cast<std::size_t>(firstColumn)]),
        static_cast<std::size_t>(FCellStart[rowStart + static_cast<std::size_t>(lastColumn) + 1])};
}

template <class TVisit>
void TNeighbourGrid::VisitSlotsInReach(std::int32_t x, std::int32_t y, std::int32_t firstRow,
                                       std::int32_t endRow, TVisit visit) const {
    const std::int32_t lastRow = std::min(RowOf(y + FReach), endRow - 1);
    for (std::int32_t row = std::max(RowOf(y - FReach), firstRow); row <= lastRow; ++row) {
        // Only the part of the row within the reach: the circle's chord at the row's nearest
        // pixel line.
        const std::int32_t top = FTop + (row << FCellShift);
        const std::int32_t dy = std::max({0, top - y, y - (top + FCellSize - 1)});
        if (static_cast<std::size_t>(dy) >= FReachHalfWidth.size())
            continue;
        const std::int32_t half = FReachHalfWidth[static_cast<std::size_t>(dy)];
        const std::int32_t firstColumn = std::max(ColumnOf(x - half), 0);
        const std::int32_t lastColumn = std::min(ColumnOf(x + half), FColumns - 1);
        if (firstColumn <= lastColumn) {
            const auto [first, last] = SlotsOfCells(row, firstColumn, lastColumn);
            visit(first, last);
        }
    }
}

void TNeighbourGrid::ReserveNeighbourRoom() {
    // Every slot gets room for as many neighbours as it could have, so that they can be
    // written in place: a node on the grid for the other nodes within its own reach, as only
    // those can find it within theirs, and for every node off the grid; a node off the grid
    // for every other node.
    const std::size_t slots = FNodeIndex.size();
    const std::size_t off = slots - FOnGrid;
    for (std::size_t slot = 0; slot < slots; ++slot) {
        std::size_t room = slots - 1;
        if (slot < FOnGrid) {
            room = off;
            VisitSlotsInReach(
                FX[slot], FY[slot], 0, FRows,
                [&room](std::size_t first, std::size_t last) { room += last - first; });
        }
        FNeighbourStart[slot + 1] = FNeighbourStart[slot] + static_cast<std::int32_t>(room);
    }
    std::copy(FNeighbourStart.begin(), FNeighbourStart.end() - 1, FNeighbourEnd.begin());
}

inline void TNeighbourGrid::RecordCandidate(std::size_t slot, std::int32_t idx, std::int32_t d,
                                            TWorkRoom& room) {
    // What a scan would make of node idx at distance d, kept per slot until the node takes it.
    if (d < FAttachDist[slot]) {
        const std::size_t k = static_cast<std::size_t>(FNeighbourEnd[slot]++) - room.Base;
        room.Indices[k] = idx;
        room.Distances[k] = static_cast<std::uint16_t>(std::min(d, FarDistance));
    }
    if (d < FClosestDist[slot]) {
        FClosestDist[slot] = d;
        FClosestIndex[slot] = idx;
        FNearLimit[slot] = std::min(FNearLimit[slot], LargestSquaredBelow(d));
        FLimit[slot] = std::max(FAttachLimit[slot], FNearLimit[slot]);
    }
}

void TNeighbourGrid::OfferToNodesInReach(std::size_t sourceSlot, const TGatherPart& part,
                                         TWorkRoom& room) {
    std::vector<TPassing>& passing = room.Passing;
    const std::int32_t i = FNodeIndex[sourceSlot];
    const std::int32_t x = FX[sourceSlot];
    const std::int32_t y = FY[sourceSlot];
    // The node itself lies within its reach; a limit below every squared distance keeps it out.
    // Only the part that holds it sees its slot.
    const bool own = sourceSlot >= part.FirstSlot && sourceSlot < part.EndSlot;
    const std::int32_t ownLimit = own ? std::exchange(FLimit[sourceSlot], -1) : 0;
    VisitSlotsInReach(x, y, part.FirstRow, part.EndRow, [&](std::size_t first, std::size_t last) {
        // Only the part's own slots.
        // First the slots that pass, gathered without a branch, then what they record.
        first = std::max(first, part.FirstSlot);
        last = std::min(last, part.EndSlot);
        if (first >= last)
            return;
        if (passing.size() < last - first)
            passing.resize(last - first);
        TPassing* pass = passing.data();
        std::size_t n = 0;
        for (std::size_t p = first; p < last; ++p) {
            const std::int32_t dx = FX[p] - x;
            const std::int32_t dy = FY[p] - y;
            const std::int32_t s = dx * dx + dy * dy;
            pass[n] = {static_cast<std::int32_t>(p), s};
            n += static_cast<std::size_t>(s <= FLimit[p]);
        }
        for (std::size_t k = 0; k < n; ++k)
            RecordCandidate(static_cast<std::size_t>(pass[k].Slot), i,
                            LookedUpRoot(pass[k].Squared), room);
    });
    if (own)
        FLimit[sourceSlot] = ownLimit;
}

void TNeighbourGrid::SplitIntoParts(std::size_t parts) {
    // Slots where the room reserved so far passes each part's share; the last part also takes
    // the nodes off the grid.
    FParts.clear();
    const auto total = static_cast<std::size_t>(FNeighbourStart[FOnGrid]);
    const auto rowOfSlot = [this](std::size_t slot) {
        return RowOf(FY[std::min(slot, FOnGrid - 1)]);
    };
    const auto onGridStart = FNeighbourStart.begin();
    const auto onGridEnd = onGridStart + static_cast<std::ptrdiff_t>(FOnGrid);
    std::size_t first = 0;
    for (std::size_t k = 1; k <= parts && first < FOnGrid; ++k) {
        const auto share = static_cast<std::int32_t>(total * k / parts);
        std::size_t end = k == parts
                              ? FOnGrid
                              : static_cast<std::size_t>(
                                    std::lower_bound(onGridStart, onGridEnd, share) - onGridStart);
        end = std::max(end, first + 1);
        FParts.push_back({first, end, rowOfSlot(first), rowOfSlot(end - 1) + 1, false});
        first = end;
    }
    if (FParts.empty())
        FParts.push_back({0, 0, 0, 0, false});
    FParts.back().OffGrid = true;
}

void TNeighbourGrid::GatherNeighbours(const TGatherPart& part, TWorkRoom& room) {
    // Offered in ascending index order, so each slot's neighbours come in that order. The last
    // part's room runs on over the nodes off the grid, whose slots follow its own.
    const std::size_t slots = FNodeIndex.size();
    room.Base = static_cast<std::size_t>(FNeighbourStart[part.FirstSlot]);
    const auto end = static_cast<std::size_t>(FNeighbourStart[part.OffGrid ? slots : part.EndSlot]);
    FitForOverwrite(room.Indices, end - room.Base);
    FitForOverwrite(room.Distances, end - room.Base);
    const auto offer = [&](std::size_t sourceSlot, std::size_t first, std::size_t last) {
        const std::int32_t i = FNodeIndex[sourceSlot];
        for (std::size_t slot = first; slot < last; ++slot)
            if (slot != sourceSlot)
                RecordCandidate(slot, i, DistanceBetween(sourceSlot, slot), room);
    };
    for (const std::int32_t at : FSlotOf) {
        const auto sourceSlot = static_cast<std::size_t>(at);
        if (sourceSlot < FOnGrid) {
            const std::int32_t y = FY[sourceSlot];
            if (RowOf(y + FReach) >= part.FirstRow && RowOf(y - FReach) < part.EndRow)
                OfferToNodesInReach(sourceSlot, part, room);
        } else {
            offer(sourceSlot, part.FirstSlot, part.EndSlot);
        }
        if (part.OffGrid)
            offer(sourceSlot, FOnGrid, slots);
    }
}

void TNeighbourGrid::HandOverNeighbours(TAgent& node, std::size_t slot,
                                        const TWorkRoom& room) const {
    // What a scan of the whole collection leaves: the neighbours in ascending order, in both
    // lists, and the nearest node where one lies nearer than the start value.
    const auto first = static_cast<std::size_t>(FNeighbourStart[slot]);
    const std::size_t count = static_cast<std::size_t>(FNeighbourEnd[slot]) - first;
    const std::int32_t* indices = room.Indices.data() + (first - room.Base);
    const std::uint16_t* distances = room.Distances.data() + (first - room.Base);
    // The lists keep their room from frame to frame; the first entry of FNearIdx stays as it
    // was unless a nearest node is found.
    const std::int32_t lastNearest = node.FNearIdx.empty() ? 0 : node.FNearIdx[0];
    FitForOverwrite(node.FNeighbours, count);
    FitForOverwrite(node.FNearIdx, count + 1);
    node.FNearIdx[0] = lastNearest;
    TNeighbour* neighbours = node.FNeighbours.data();
    std::int32_t* listed = node.FNearIdx.data() + 1;
    for (std::size_t k = 0; k < count; ++k) {
        const std::int32_t i = indices[k];
        const std::int32_t d = distances[k];
        neighbours[k] = {i, d < FarDistance
                                ? d
                                : DistanceBetween(slot, static_cast<std::size_t>(
                                                            FSlotOf[static_cast<std::size_t>(i)]))};
        listed[k] = i;
    }
    node.SetFNearestDist(FClosestDist[slot]);
    if (FClosestIndex[slot] >= 0)
        node.SetFNearIdx(0, FClosestIndex[slot]);
}

void TNeighbourGrid::FindNearestBeyondReach(TAgent& node, std::size_t slot) const {
    std::int64_t best = FClosestDist[slot];
    // Squared distances that can still win: a rounded distance below the start value and not
    // above the best so far, where an equal one wins with a lower index.
    auto bound = [&best] {
        return LargestSquaredUpTo(std::min<std::int64_t>(best, NearestStart - 1));
    };
    // Every node up to the reach has been measured already.
    if (bound() <= FReachSquared)
        return;
    std::int32_t bestIndex =
        best < NearestStart ? FClosestIndex[slot] : std::numeric_limits<std::int32_t>::max();
    const std::int32_t x = FX[slot];
    const std::int32_t y = FY[slot];
    bool changed = false;
    auto visit = [&](std::int32_t row, std::int32_t firstColumn, std::int32_t lastColumn) {
        const auto [first, last] = SlotsOfCells(row, firstColumn, lastColumn);
        for (std::size_t q = first; q < last; ++q) {
            const std::int64_t dx = FX[q] - x;
            const std::int64_t dy = FY[q] - y;
            const std::int64_t s = dx * dx + dy * dy;
            if (s > bound() || q == slot)
                continue;
            const std::int32_t d = RoundedRoot(s);
            if (d < best || (d == best && FNodeIndex[q] < bestIndex)) {
                best = d;
                bestIndex = FNodeIndex[q];
                changed = true;
            }
        }
    };
    // Ring r holds the cells r steps from the node's own. The cells within r - 1 steps hold
    // every point up to (r - 1) cells away on both axes, so every point of ring r lies at least
    // (r - 1) cells and one pixel away on one axis.
    const std::int32_t cx = ColumnOf(x);
    const std::int32_t cy = RowOf(y);
    for (std::int32_t r = 0;; ++r) {
        const std::int64_t reach = (std::int64_t{r - 1} << FCellShift) + 1;
        if (r > 0 && reach * reach > bound())
            break;
        if (cx - r < 0 && cy - r < 0 && cx + r >= FColumns && cy + r >= FRows)
            break;
        const std::int32_t firstColumn = std::max(cx - r, 0);
        const std::int32_t lastColumn = std::min(cx + r, FColumns - 1);
        if (cy - r >= 0)
            visit(cy - r, firstColumn, lastColumn);
        if (r > 0 && cy + r < FRows)
            visit(cy + r, firstColumn, lastColumn);
        for (std::int32_t row = std::max(cy - r + 1, 0); row <= std::min(cy + r - 1, FRows - 1);
             ++row) {
            if (cx - r >= 0)
                visit(row, cx - r, cx - r);
            if (r > 0 && cx + r < FColumns)
                visit(row, cx + r, cx + r);
        }
    }
    if (changed) {
        node.SetFNearestDist(static_cast<double>(best));
        node.SetFNearIdx(0, bestIndex);
    }
}

void TNeighbourGrid::Scan(TNodeList& nodes, const TPositions& positions, const TBounds& plate,
                          TThreadPool& pool) {
    SortIntoCells(nodes, positions, plate);
    ReserveNeighbourRoom();
    const auto room = static_cast<std::size_t>(FNeighbourStart.back());
    SplitIntoParts(room < RoomWorthThreads
                       ? 1
                       : std::max(static_cast<std::size_t>(pool.Threads()) * PartsPerThread,
                                  room / RoomPerPart));
    // A part's slots have all their candidates once the part is gathered: they are handed over
    // at once, by the worker that gathered them, while their lists are still in its caches.
    // Each worker takes the parts one after the other into a room of its own.
    const std::size_t workers = std::min(static_cast<std::size_t>(pool.Threads()), FParts.size());
    if (FRooms.size() < workers)
        FRooms.resize(workers);
    std::atomic<std::size_t> nextPart{0};
    pool.Run(workers, [this, &nodes, &nextPart](std::size_t w) {
        TWorkRoom& room = FRooms[w];
        const auto handOver = [this, &nodes, &room](std::size_t slot) {
            TAgent& node = nodes[FNodeIndex[slot]];
            HandOverNeighbours(node, slot, room);
            if (slot < FOnGrid)
                FindNearestBeyondReach(node, slot);
        };
        for (std::size_t k = nextPart++; k < FParts.size(); k = nextPart++) {
            const TGatherPart& part = FParts[k];
            GatherNeighbours(part, room);
            for (std::size_t slot = part.FirstSlot; slot < part.EndSlot; ++slot)
                handOver(slot);
            for (std::size_t slot = FOnGrid; part.OffGrid && slot < FNodeIndex.size(); ++slot)
                handOver(slot);
        }
    });
}

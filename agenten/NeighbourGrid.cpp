#include "agenten/NeighbourGrid.h"

#include "platform/PlateMath.h"

#include <algorithm>
#include <limits>

namespace {

// How far beyond the plate the grid reaches; nodes further off are measured against all.
constexpr std::int32_t Reach = 128;
// Cells a quarter of the attach distance wide let a node's look-around follow its circle
// closely, row by row.
constexpr std::int64_t CellsPerAttachDistance = 4;
constexpr std::int64_t MinCellSize = 8;
constexpr std::int64_t MaxCellSize = std::int64_t{1} << 20;
// The nearest distance at the start of a scan; only nodes nearer than this can be nearest.
constexpr std::int64_t NearestStart = 1000;

// The largest squared distance whose rounded root is below limit, or -1 when none is.
std::int32_t BelowLimit(std::int64_t limit) {
    if (limit <= 0)
        return -1;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(limit * (limit - 1), std::numeric_limits<std::int32_t>::max()));
}

// The largest squared distance whose rounded root is not above d (d below NearestStart).
std::int64_t UpTo(std::int64_t d) {
    return d * (d + 1);
}

std::int32_t FloorRoot(std::int64_t s) {
    auto k = static_cast<std::int64_t>(std::sqrt(static_cast<double>(s)));
    while (k * k > s)
        --k;
    while ((k + 1) * (k + 1) <= s)
        ++k;
    return static_cast<std::int32_t>(k);
}

} // namespace

std::int32_t TNeighbourGrid::ColumnOf(std::int32_t x) const {
    return (x - FLeft) / FCellSize;
}

std::int32_t TNeighbourGrid::RowOf(std::int32_t y) const {
    return (y - FTop) / FCellSize;
}

void TNeighbourGrid::File(const TNodeList& nodes, const TPositions& positions,
                          const TBounds& plate) {
    const std::int32_t count = nodes.Count();
    std::int64_t widest = 0;
    for (std::int32_t i = 0; i < count; ++i)
        widest = std::max<std::int64_t>(widest, nodes[i].FAttachDist);
    FReachSquared = BelowLimit(widest);
    FReach = FReachSquared < 0 ? 0 : FloorRoot(FReachSquared);
    FCellSize = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        (widest + CellsPerAttachDistance - 1) / CellsPerAttachDistance, MinCellSize, MaxCellSize));

    auto inside = [&plate](const std::array<std::int32_t, 2>& p) {
        return p[0] >= plate.Left - Reach && p[0] <= plate.Right + Reach &&
               p[1] >= plate.Top - Reach && p[1] <= plate.Bottom + Reach;
    };
    std::int32_t left = plate.Right + Reach;
    std::int32_t top = plate.Bottom + Reach;
    std::int32_t right = plate.Left - Reach;
    std::int32_t bottom = plate.Top - Reach;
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

    // A counting sort by cell that keeps ascending node indices within each cell.
    FCellStart.assign(static_cast<std::size_t>(FColumns * FRows) + 1, 0);
    FPlaceOf.assign(static_cast<std::size_t>(count), -1);
    FOutliers.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        const auto& p = positions[static_cast<std::size_t>(i)];
        if (!inside(p)) {
            FOutliers.push_back(i);
            continue;
        }
        const std::int32_t cell = RowOf(p[1]) * FColumns + ColumnOf(p[0]);
        FPlaceOf[static_cast<std::size_t>(i)] = cell;
        ++FCellStart[static_cast<std::size_t>(cell) + 1];
    }
    for (std::size_t c = 1; c < FCellStart.size(); ++c)
        FCellStart[c] += FCellStart[c - 1];

    const std::size_t filed = static_cast<std::size_t>(count) - FOutliers.size();
    for (auto* v : {&FX, &FY, &FIndex, &FAttachLimit, &FNearLimit, &FLimit})
        v->resize(filed);
    FPassing.resize(filed);
    FNextPlace.assign(FCellStart.begin(), FCellStart.end() - 1);
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t& slot = FPlaceOf[static_cast<std::size_t>(i)];
        if (slot < 0)
            continue;
        const auto place = static_cast<std::size_t>(FNextPlace[static_cast<std::size_t>(slot)]++);
        slot = static_cast<std::int32_t>(place);
        const TAgent& node = nodes[i];
        const auto& p = positions[static_cast<std::size_t>(i)];
        FX[place] = p[0];
        FY[place] = p[1];
        FIndex[place] = i;
        FAttachLimit[place] = BelowLimit(node.FAttachDist);
        // Last frame's nearest node usually is this frame's too, or near it: nodes farther
        // away than it stands now cannot be the nearest.
        std::int64_t nearLimit = BelowLimit(NearestStart);
        const std::int32_t last = node.FNearIdx.empty() ? -1 : node.FNearIdx[0];
        if (last >= 0 && last < count && last != i) {
            const auto& q = positions[static_cast<std::size_t>(last)];
            const std::int64_t d = PlateDistance(p[0], p[1], q[0], q[1]);
            if (d < NearestStart)
                nearLimit = UpTo(d);
        }
        FNearLimit[place] = static_cast<std::int32_t>(nearLimit);
        FLimit[place] = std::max(FAttachLimit[place], FNearLimit[place]);
    }
}

void TNeighbourGrid::Note(TAgent& node, std::size_t place, std::int32_t idx, std::int32_t d) {
    node.NoteScanned(idx, d);
    const std::int32_t nearer = BelowLimit(static_cast<std::int64_t>(node.FNearestDist));
    FNearLimit[place] = std::min(FNearLimit[place], nearer);
    FLimit[place] = std::max(FAttachLimit[place], FNearLimit[place]);
}

void TNeighbourGrid::NoteFromCells(TNodeList& nodes, std::int32_t i, std::int32_t x,
                                   std::int32_t y) {
    if (FReachSquared < 0)
        return;
    const std::int32_t firstRow = std::max(RowOf(y - FReach), 0);
    const std::int32_t lastRow = std::min(RowOf(y + FReach), FRows - 1);
    for (std::int32_t row = firstRow; row <= lastRow; ++row) {
        // Only the part of the row within the reach: the circle's chord at the row's
        // nearest pixel line.
        const std::int64_t top = FTop + std::int64_t{row} * FCellSize;
        const std::int64_t dy = std::max({std::int64_t{0}, top - y, y - (top + FCellSize - 1)});
        const std::int64_t rest = FReachSquared - dy * dy;
        if (rest < 0)
            continue;
        const std::int32_t half = FloorRoot(rest);
        const std::int32_t firstColumn = std::max(ColumnOf(x - half), 0);
        const std::int32_t lastColumn = std::min(ColumnOf(x + half), FColumns - 1);
        if (firstColumn > lastColumn)
            continue;
        const std::int32_t first =
            FCellStart[static_cast<std::size_t>(row * FColumns + firstColumn)];
        const std::int32_t last =
            FCellStart[static_cast<std::size_t>(row * FColumns + lastColumn) + 1];
        // First the pairs that pass, gathered without a branch, then their roots and notes.
        const std::int32_t* xs = FX.data();
        const std::int32_t* ys = FY.data();
        const std::int32_t* indices = FIndex.data();
        const std::int32_t* limits = FLimit.data();
        TPassing* passing = FPassing.data();
        std::size_t n = 0;
        for (auto p = static_cast<std::size_t>(first); p < static_cast<std::size_t>(last); ++p) {
            const std::int64_t dx = xs[p] - x;
            const std::int64_t dyp = ys[p] - y;
            const std::int64_t s = dx * dx + dyp * dyp;
            passing[n] = {static_cast<std::int32_t>(p), static_cast<std::int32_t>(s)};
            n += static_cast<std::size_t>((s <= limits[p]) & (indices[p] != i));
        }
        for (std::size_t k = 0; k < n; ++k) {
            const auto p = static_cast<std::size_t>(passing[k].Place);
            Note(nodes[indices[p]], p, i, RoundedRoot(passing[k].Squared));
        }
    }
}

void TNeighbourGrid::NoteFromOutliers(TNodeList& nodes, const TPositions& positions,
                                      std::int32_t i) {
    const auto& from = positions[static_cast<std::size_t>(i)];
    for (std::int32_t o : FOutliers) {
        const auto& to = positions[static_cast<std::size_t>(o)];
        nodes[o].NoteScanned(i, PlateDistance(from[0], from[1], to[0], to[1]));
    }
}

void TNeighbourGrid::NoteFromAll(TNodeList& nodes, const TPositions& positions, std::int32_t i) {
    const auto& from = positions[static_cast<std::size_t>(i)];
    for (std::int32_t j = 0; j < nodes.Count(); ++j) {
        if (j == i)
            continue;
        const auto& to = positions[static_cast<std::size_t>(j)];
        const std::int32_t d = PlateDistance(from[0], from[1], to[0], to[1]);
        const std::int32_t place = FPlaceOf[static_cast<std::size_t>(j)];
        if (place >= 0)
            Note(nodes[j], static_cast<std::size_t>(place), i, d);
        else
            nodes[j].NoteScanned(i, d);
    }
}

void TNeighbourGrid::SettleNearest(TAgent& node, std::size_t place) const {
    std::int64_t best = node.FNearestDist < static_cast<double>(NearestStart)
                            ? static_cast<std::int64_t>(node.FNearestDist)
                            : NearestStart;
    // Squared distances that can still win: a rounded distance below the start value and not
    // above the best so far, where an equal one wins with a lower index.
    auto bound = [&best] { return UpTo(std::min(best, NearestStart - 1)); };
    // Every node up to the reach has been noted already.
    if (bound() <= FReachSquared)
        return;
    std::int32_t bestIndex =
        best < NearestStart ? node.FNearIdx[0] : std::numeric_limits<std::int32_t>::max();
    const std::int32_t x = FX[place];
    const std::int32_t y = FY[place];
    bool changed = false;
    auto visit = [&](std::int32_t firstCell, std::int32_t lastCell) {
        const auto first =
            static_cast<std::size_t>(FCellStart[static_cast<std::size_t>(firstCell)]);
        const auto last =
            static_cast<std::size_t>(FCellStart[static_cast<std::size_t>(lastCell) + 1]);
        for (std::size_t q = first; q < last; ++q) {
            const std::int64_t dx = FX[q] - x;
            const std::int64_t dy = FY[q] - y;
            const std::int64_t s = dx * dx + dy * dy;
            if (s > bound() || q == place)
                continue;
            const std::int32_t d = RoundedRoot(s);
            if (d < best || (d == best && FIndex[q] < bestIndex)) {
                best = d;
                bestIndex = FIndex[q];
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
        const std::int64_t reach = std::int64_t{r - 1} * FCellSize + 1;
        if (r > 0 && reach * reach > bound())
            break;
        if (cx - r < 0 && cy - r < 0 && cx + r >= FColumns && cy + r >= FRows)
            break;
        const std::int32_t firstColumn = std::max(cx - r, 0);
        const std::int32_t lastColumn = std::min(cx + r, FColumns - 1);
        if (cy - r >= 0)
            visit((cy - r) * FColumns + firstColumn, (cy - r) * FColumns + lastColumn);
        if (r > 0 && cy + r < FRows)
            visit((cy + r) * FColumns + firstColumn, (cy + r) * FColumns + lastColumn);
        for (std::int32_t row = std::max(cy - r + 1, 0); row <= std::min(cy + r - 1, FRows - 1);
             ++row) {
            if (cx - r >= 0)
                visit(row * FColumns + cx - r, row * FColumns + cx - r);
            if (r > 0 && cx + r < FColumns)
                visit(row * FColumns + cx + r, row * FColumns + cx + r);
        }
    }
    if (changed) {
        node.SetFNearestDist(static_cast<double>(best));
        node.SetFNearIdx(0, bestIndex);
    }
}

void TNeighbourGrid::Scan(TNodeList& nodes, const TPositions& positions, const TBounds& plate) {
    File(nodes, positions, plate);
    const std::int32_t count = nodes.Count();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t place = FPlaceOf[static_cast<std::size_t>(i)];
        if (place < 0) {
            NoteFromAll(nodes, positions, i);
            continue;
        }
        NoteFromCells(nodes, i, FX[static_cast<std::size_t>(place)],
                      FY[static_cast<std::size_t>(place)]);
        NoteFromOutliers(nodes, positions, i);
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t place = FPlaceOf[static_cast<std::size_t>(i)];
        if (place >= 0)
            SettleNearest(nodes[i], static_cast<std::size_t>(place));
    }
}

#include "agenten/NeighbourGrid.h"

#include "platform/PlateMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How far beyond the plate the grid reaches; nodes further off are measured against all.
constexpr std::int32_t Reach = 128;
constexpr std::int32_t MinCellSize = 16;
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

// The largest squared distance that could still change a node: one that makes it a neighbour
// or its nearest node.
std::int32_t LimitOf(std::int32_t attachLimit, const TAgent& node) {
    return std::max(attachLimit,
                    BelowLimit(static_cast<std::int64_t>(std::ceil(node.FNearestDist))));
}

} // namespace

std::int32_t RoundedRoot(std::int64_t s) {
    auto k = static_cast<std::int64_t>(std::sqrt(static_cast<double>(s)));
    if (k * k > s)
        --k;
    else if ((k + 1) * (k + 1) <= s)
        ++k;
    // The root lies in [k, k + 1) and rounds down exactly when it is below k + 1/2.
    return static_cast<std::int32_t>(s > k * k + k ? k + 1 : k);
}

std::int32_t TNeighbourGrid::CellOf(std::int32_t x, std::int32_t y) const {
    return ((y - FTop) / FCellSize) * FColumns + (x - FLeft) / FCellSize;
}

void TNeighbourGrid::File(const TNodeList& nodes, const TPositions& positions,
                          const TBounds& plate) {
    const std::int32_t count = nodes.Count();
    std::int64_t widest = 0;
    for (std::int32_t i = 0; i < count; ++i)
        widest = std::max<std::int64_t>(widest, nodes[i].FAttachDist);
    FCellSize =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(widest, MinCellSize, MaxCellSize));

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
    FColumns = right >= left ? (right - left) / FCellSize + 1 : 0;
    FRows = bottom >= top ? (bottom - top) / FCellSize + 1 : 0;

    // A counting sort by cell that keeps ascending node indices within each cell.
    FCellStart.assign(static_cast<std::size_t>(FColumns * FRows) + 1, 0);
    FPlaceOf.assign(static_cast<std::size_t>(count), -1);
    FOutliers.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        const auto& p = positions[static_cast<std::size_t>(i)];
        if (inside(p))
            FPlaceOf[static_cast<std::size_t>(i)] = CellOf(p[0], p[1]);
        else
            FOutliers.push_back(i);
    }
    for (std::int32_t cell : FPlaceOf)
        if (cell >= 0)
            ++FCellStart[static_cast<std::size_t>(cell) + 1];
    for (std::size_t c = 1; c < FCellStart.size(); ++c)
        FCellStart[c] += FCellStart[c - 1];

    const std::size_t filed = static_cast<std::size_t>(count) - FOutliers.size();
    FX.resize(filed);
    FY.resize(filed);
    FIndex.resize(filed);
    FLimit.resize(filed);
    FAttachLimit.resize(filed);
    std::vector<std::int32_t>& next = FNextPlace;
    next.assign(FCellStart.begin(), FCellStart.end() - 1);
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t& slot = FPlaceOf[static_cast<std::size_t>(i)];
        if (slot < 0)
            continue;
        const auto place = static_cast<std::size_t>(next[static_cast<std::size_t>(slot)]++);
        const auto& p = positions[static_cast<std::size_t>(i)];
        FX[place] = p[0];
        FY[place] = p[1];
        FIndex[place] = i;
        FAttachLimit[place] = BelowLimit(nodes[i].FAttachDist);
        FLimit[place] = LimitOf(FAttachLimit[place], nodes[i]);
        slot = static_cast<std::int32_t>(place);
    }
}

void TNeighbourGrid::Note(TAgent& node, std::int32_t place, std::int32_t idx, std::int32_t d) {
    node.NoteScanned(idx, d);
    const auto p = static_cast<std::size_t>(place);
    FLimit[p] = LimitOf(FAttachLimit[p], node);
}

void TNeighbourGrid::NoteFromCells(TNodeList& nodes, std::int32_t i, std::int32_t x,
                                   std::int32_t y) {
    const std::int32_t cx = (x - FLeft) / FCellSize;
    const std::int32_t cy = (y - FTop) / FCellSize;
    const std::int32_t firstColumn = std::max(cx - 1, 0);
    const std::int32_t lastColumn = std::min(cx + 1, FColumns - 1);
    for (std::int32_t row = std::max(cy - 1, 0); row <= std::min(cy + 1, FRows - 1); ++row) {
        // The places of neighbouring cells in a row follow one another.
        const std::int32_t first =
            FCellStart[static_cast<std::size_t>(row * FColumns + firstColumn)];
        const std::int32_t last =
            FCellStart[static_cast<std::size_t>(row * FColumns + lastColumn) + 1];
        for (std::int32_t place = first; place < last; ++place) {
            const auto p = static_cast<std::size_t>(place);
            const std::int64_t dx = FX[p] - x;
            const std::int64_t dy = FY[p] - y;
            const std::int64_t s = dx * dx + dy * dy;
            if (s <= FLimit[p] && FIndex[p] != i)
                Note(nodes[FIndex[p]], place, i, RoundedRoot(s));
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
            Note(nodes[j], place, i, d);
        else
            nodes[j].NoteScanned(i, d);
    }
}

void TNeighbourGrid::CompleteNearest(TAgent& node, std::int32_t place) const {
    const auto p = static_cast<std::size_t>(place);
    const std::int32_t x = FX[p];
    const std::int32_t y = FY[p];
    const std::int32_t cx = (x - FLeft) / FCellSize;
    const std::int32_t cy = (y - FTop) / FCellSize;
    std::int64_t best = node.FNearestDist < static_cast<double>(NearestStart)
                            ? static_cast<std::int64_t>(node.FNearestDist)
                            : NearestStart;
    std::int32_t bestIndex =
        best < NearestStart ? node.FNearIdx[0] : std::numeric_limits<std::int32_t>::max();
    // Squared distances that can still win: a rounded distance below the start value and not
    // above the best so far (equal ones win with a lower index).
    auto bound = [&best] {
        return best < NearestStart ? best * (best + 1) : (NearestStart - 1) * NearestStart;
    };
    bool changed = false;
    auto visit = [&](std::int32_t firstCell, std::int32_t lastCell) {
        const std::int32_t first = FCellStart[static_cast<std::size_t>(firstCell)];
        const std::int32_t last = FCellStart[static_cast<std::size_t>(lastCell) + 1];
        for (std::int32_t q = first; q < last; ++q) {
            const auto u = static_cast<std::size_t>(q);
            const std::int64_t dx = FX[u] - x;
            const std::int64_t dy = FY[u] - y;
            const std::int64_t s = dx * dx + dy * dy;
            if (s > bound())
                continue;
            const std::int32_t d = RoundedRoot(s);
            if (d < best || (d == best && FIndex[u] < bestIndex)) {
                best = d;
                bestIndex = FIndex[u];
                changed = true;
            }
        }
    };
    // Ring r holds the cells r steps away; all of them lie at least (r - 1) cells plus one
    // pixel away on one axis, as the cells within r - 1 steps hold every point up to
    // (r - 1) cells away on both axes.
    for (std::int64_t r = 2;; ++r) {
        const std::int64_t reach = (r - 1) * FCellSize + 1;
        if (reach * reach > bound())
            break;
        const auto ri = static_cast<std::int32_t>(r);
        if (cx - ri < 0 && cy - ri < 0 && cx + ri >= FColumns && cy + ri >= FRows)
            break;
        const std::int32_t firstColumn = std::max(cx - ri, 0);
        const std::int32_t lastColumn = std::min(cx + ri, FColumns - 1);
        for (std::int32_t row : {cy - ri, cy + ri})
            if (row >= 0 && row < FRows)
                visit(row * FColumns + firstColumn, row * FColumns + lastColumn);
        for (std::int32_t row = std::max(cy - ri + 1, 0); row <= std::min(cy + ri - 1, FRows - 1);
             ++row)
            for (std::int32_t column : {cx - ri, cx + ri})
                if (column >= 0 && column < FColumns)
                    visit(row * FColumns + column, row * FColumns + column);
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
            CompleteNearest(nodes[i], place);
    }
}

#pragma once
#include "plate/Plate.h"
#include "route/CompareSearch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One search's row of a frame's comparison.
struct TCompareRow {
    std::string_view Search;
    TRouteFigures Figures;
    bool operator==(const TCompareRow&) const = default;
};

// The last frame's search beside Dijkstra, the textbook A* and the greedy search on the same
// neighbour lists, positions and endpoints. The plate is only read: comparing changes nothing
// that its dump, its pictures or its next frame would show.
class TFrameComparison {
  public:
    static constexpr std::size_t RowCount = 4;
    // The plate's own search's name in the rows.
    static constexpr std::string_view PlateSearchName = "specified";
    // The comparison searches, in the order of their rows after the plate's own.
    static constexpr std::array<TCompareOrder, RowCount - 1> Orders = {
        TCompareOrder::Dijkstra, TCompareOrder::AStar, TCompareOrder::Greedy};

    // Compares the plate's last search. Returns false, leaving no rows, when the last frame ran
    // no search or one of its endpoints has left the collection since.
    bool Compare(const TPlate& plate);

    bool HasRows() const { return FHasRows; }
    // The frame count, start and goal of the rows.
    std::int64_t Frame() const { return FFrame; }
    std::int32_t Start() const { return FStart; }
    std::int32_t Goal() const { return FGoal; }
    // The plate's own search first, then the comparison searches in the order of Orders.
    const std::array<TCompareRow, RowCount>& Rows() const { return FRows; }
    // A comparison search as the last Compare left it, with its route and closed nodes.
    const TCompareSearch& Search(TCompareOrder order) const;

  private:
    std::array<TCompareSearch, RowCount - 1> FSearches{
        TCompareSearch(Orders[0]), TCompareSearch(Orders[1]), TCompareSearch(Orders[2])};
    std::array<TCompareRow, RowCount> FRows{};
    bool FHasRows = false;
    std::int64_t FFrame = 0;
    std::int32_t FStart = -1;
    std::int32_t FGoal = -1;
};

// The header row, and the rows of a comparison (none without rows), as CSV with line ends.
std::string CompareCsvHeader();
std::string CompareCsvRows(const TFrameComparison& comparison);

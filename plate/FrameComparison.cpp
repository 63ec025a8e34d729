/*
 * Sets the plate's last search beside three others run on the same nodes and endpoints, and turns
 * the result into CSV text. Compare has to run first: it fills the rows that CompareCsvRows prints
 * and leaves each search's state for Search to hand out.
 */
#include "plate/FrameComparison.h"

#include "plate/FrameFigures.h"

bool TFrameComparison::Compare(const TPlate& plate) {
    // The plate's own figures as the frame's csv row gives them, so the two always agree.
    const TFrameFigures own = FrameFiguresOf(plate);
    // A negative index means a missing endpoint; the rows of an earlier comparison then stay in
    // FRows, and FHasRows alone marks them as void.
    FHasRows = own.Start >= 0 && own.Goal >= 0;
    if (!FHasRows)
        return false;
    FFrame = own.Frame;
    FStart = own.Start;
    FGoal = own.Goal;
    FRows[0] = {PlateSearchName, {own.Found, own.Hops, own.Length, own.Expanded, own.OpenPeak}};
    // Row 0 is the plate's own, so search i fills row i + 1: Greedy, at 2, lands in row 3.
    for (std::size_t i = 0; i < FSearches.size(); ++i) {
        TCompareSearch& search = FSearches[i];
        search.Search(plate.FNodes, FStart, FGoal);
        FRows[i + 1] = {CompareOrderName(search.Order()), search.Figures()};
    }
    return true;
}

// Search finds a search at its order's value.
static_assert(TFrameComparison::Orders[0] == TCompareOrder::Dijkstra &&
              TFrameComparison::Orders[1] == TCompareOrder::AStar &&
              TFrameComparison::Orders[2] == TCompareOrder::Greedy);

const TCompareSearch& TFrameComparison::Search(TCompareOrder order) const {
    return FSearches[static_cast<std::size_t>(order)];
}

std::string CompareCsvHeader() {
    return "frame,search,start,goal,found,hops,length,expanded,open_peak\n";
}

std::string CompareCsvRows(const TFrameComparison& comparison) {
    std::string text;
    if (!comparison.HasRows())
        return text;
    // Shared by the rows, so built once: start 3 and goal 17 give "3,17,".
    const std::string ends =
        std::to_string(comparison.Start()) + ',' + std::to_string(comparison.Goal()) + ',';
    for (const TCompareRow& row : comparison.Rows()) {
        const TRouteFigures& f = row.Figures;
        text += std::to_string(comparison.Frame()) + ',';
        text += row.Search;
        text += ',' + ends + (f.Found ? "1" : "0") + ',' + std::to_string(f.Hops) + ',' +
                std::to_string(f.Length) + ',' + std::to_string(f.Expanded) + ',' +
                std::to_string(f.OpenPeak) + '\n';
    }
    return text;
}

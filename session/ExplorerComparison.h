#pragma once
#include "plate/FrameComparison.h"
#include "session/ExplorerText.h"
#include "session/Language.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// A route's excess over the shortest one in percent, in the language's number format and
// wording: in German "+3,8 %", "±0 %" when it is the shortest, "–" without a route (or without
// a shortest one to measure by); in English "+3.8%", "±0%" and "–".
std::string ExcessText(const TRouteFigures& route, std::optional<std::int64_t> shortest,
                       TLanguage language);

// "Suchen vergleichen": one row per search of a frame's comparison, the frame's own search
// first, as the Explorer's table shows them. It keeps the rows it was shown, so that a front-end
// can show them again in another language.
class TExplorerComparison {
  public:
    enum TColumn { Search, Found, Length, Excess, Hops, Expanded, OpenPeak, ColumnCount };
    static constexpr std::size_t RowCount = TFrameComparison::RowCount;
    using TRows = std::array<TCompareRow, RowCount>;

    // Takes the comparison's rows; without rows every figure shows "–".
    void Show(const TFrameComparison& comparison);
    bool HasRows() const { return FShown.has_value(); }

    // A column's header; "\n" breaks it into lines (a page may show it as a space).
    static TExplorerText ColumnName(TColumn column);
    // A row's cell; row in TFrameComparison's order.
    TExplorerText Cell(std::size_t row, TColumn column, TLanguage language) const;
    // The colour (0xRRGGBB) a row's search is drawn in; none for the frame's own, which is
    // drawn as the overlay draws it.
    static std::optional<std::uint32_t> RowColor(std::size_t row);

  private:
    // The rows shown; none before the first comparison with rows.
    std::optional<TRows> FShown;
    // The shortest route's length among the rows that found one.
    std::optional<std::int64_t> FShortest;
};

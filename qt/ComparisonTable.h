#pragma once
#include "plate/FrameComparison.h"

#include <QString>
#include <QTableWidget>

#include <cstdint>
#include <optional>

// A route's excess over the shortest one in percent, in German number format: "+3,8 %", "±0 %"
// when it is the shortest, "–" without a route (or without a shortest one to measure by).
QString ExcessText(const TRouteFigures& route, std::optional<std::int64_t> shortest);

// The shortest route's length among the rows that found one; none when no row found a route.
std::optional<std::int64_t> ShortestLength(const TFrameComparison& comparison);

// "Suchen vergleichen": one row per search of a frame's comparison, the frame's own search
// first. Choosing a row picks the search whose route and closed nodes the overlay draws.
class TComparisonTable final : public QTableWidget {
    Q_OBJECT

  public:
    enum TColumn { Search, Found, Length, Excess, Hops, Expanded, OpenPeak, ColumnCount };

    explicit TComparisonTable(QWidget* parent = nullptr);

    // Shows the comparison's rows; without rows every figure shows "–". The chosen row stays.
    void Show(const TFrameComparison& comparison);
    // The row chosen, by the rows' order in TFrameComparison; -1 for none.
    int ChosenRow() const;
    QString Text(int row, TColumn column) const;

  private:
    void SetText(int row, TColumn column, const QString& text);
};

#pragma once
#include "plate/FrameComparison.h"

#include <QString>
#include <QTableWidget>

#include <array>
#include <cstdint>
#include <optional>

// A route's excess over the shortest one in percent, in the number format and wording of the
// language shown: in German "+3,8 %", "±0 %" when it is the shortest, "–" without a route (or
// without a shortest one to measure by).
QString ExcessText(const TRouteFigures& route, std::optional<std::int64_t> shortest);

// "Suchen vergleichen": one row per search of a frame's comparison, the frame's own search
// first. Choosing a row picks the search whose route and closed nodes the overlay draws. It
// keeps the rows it shows, so that a switch of language shows them again in the new one.
class TComparisonTable final : public QTableWidget {
    Q_OBJECT

  public:
    enum TColumn { Search, Found, Length, Excess, Hops, Expanded, OpenPeak, ColumnCount };
    using TRows = std::array<TCompareRow, TFrameComparison::RowCount>;

    explicit TComparisonTable(QWidget* parent = nullptr);

    // Shows the comparison's rows; without rows every figure shows "–". The chosen row stays.
    void Show(const TFrameComparison& comparison);
    // The row chosen, by the rows' order in TFrameComparison; -1 for none.
    int ChosenRow() const;
    QString Text(int row, TColumn column) const;

  private:
    void ShowTexts();
    void ShowFigures();
    void SetText(int row, TColumn column, const QString& text);

    // The rows shown; none before the first comparison with rows.
    std::optional<TRows> FShown;
};

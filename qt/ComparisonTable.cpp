#include "qt/ComparisonTable.h"

#include "qt/SearchOverlay.h"

#include <QHeaderView>
#include <QLocale>

#include <algorithm>

namespace {

const QString NoValue = QStringLiteral("–");

QString SearchTitle(int row) {
    if (row == 0)
        return QStringLiteral("vorgegebene Suche");
    switch (TFrameComparison::Orders[static_cast<std::size_t>(row - 1)]) {
    case TCompareOrder::Dijkstra:
        return QStringLiteral("Dijkstra");
    case TCompareOrder::AStar:
        return QStringLiteral("A* (Lehrbuch)");
    case TCompareOrder::Greedy:
        return QStringLiteral("gierige Suche");
    }
    return {};
}

} // namespace

QString ExcessText(const TRouteFigures& route, std::optional<std::int64_t> shortest) {
    if (!route.Found || !shortest)
        return NoValue;
    const std::int64_t excess = route.Length - *shortest;
    if (excess == 0)
        return QStringLiteral("±0 %");
    const double percent =
        *shortest > 0 ? 100.0 * static_cast<double>(excess) / static_cast<double>(*shortest)
                      : 100.0;
    return QStringLiteral("+%1 %").arg(QLocale(QLocale::German).toString(percent, 'f', 1));
}

std::optional<std::int64_t> ShortestLength(const TFrameComparison& comparison) {
    std::optional<std::int64_t> shortest;
    if (!comparison.HasRows())
        return shortest;
    for (const TCompareRow& row : comparison.Rows())
        if (row.Figures.Found)
            shortest = std::min(shortest.value_or(row.Figures.Length), row.Figures.Length);
    return shortest;
}

TComparisonTable::TComparisonTable(QWidget* parent)
    : QTableWidget(TFrameComparison::RowCount, ColumnCount, parent) {
    setObjectName(QStringLiteral("Vergleich"));
    setHorizontalHeaderLabels({QStringLiteral("Suche"), QStringLiteral("gefunden"),
                               QStringLiteral("Länge"), QStringLiteral("Umweg"),
                               QStringLiteral("Kanten"), QStringLiteral("expandiert"),
                               QStringLiteral("offene Liste max.")});
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < ColumnCount; ++column) {
            auto* item = new QTableWidgetItem;
            if (column != Search)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(row, column, item);
        }
    for (int row = 0; row < rowCount(); ++row) {
        SetText(row, Search, SearchTitle(row));
        // The colour the overlay draws the search in; the frame's own keeps the overlay's.
        if (row > 0)
            item(row, Search)
                ->setData(
                    Qt::DecorationRole,
                    CompareColor(TFrameComparison::Orders[static_cast<std::size_t>(row - 1)]));
    }
    Show(TFrameComparison());
    setMinimumHeight(verticalHeader()->length() + horizontalHeader()->height() + 4);
}

void TComparisonTable::Show(const TFrameComparison& comparison) {
    const std::optional<std::int64_t> shortest = ShortestLength(comparison);
    for (int row = 0; row < rowCount(); ++row) {
        if (!comparison.HasRows()) {
            for (TColumn column : {Found, Length, Excess, Hops, Expanded, OpenPeak})
                SetText(row, column, NoValue);
            continue;
        }
        const TRouteFigures& f = comparison.Rows()[static_cast<std::size_t>(row)].Figures;
        SetText(row, Found, f.Found ? QStringLiteral("ja") : QStringLiteral("nein"));
        SetText(row, Length, f.Found ? QString::number(f.Length) : NoValue);
        SetText(row, Excess, ExcessText(f, shortest));
        SetText(row, Hops, f.Found ? QString::number(f.Hops) : NoValue);
        SetText(row, Expanded, QString::number(f.Expanded));
        SetText(row, OpenPeak, QString::number(f.OpenPeak));
    }
}

int TComparisonTable::ChosenRow() const {
    const QList<QTableWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : chosen.front()->row();
}

QString TComparisonTable::Text(int row, TColumn column) const {
    return item(row, column)->text();
}

void TComparisonTable::SetText(int row, TColumn column, const QString& text) {
    QTableWidgetItem* cell = item(row, column);
    // An unchanged text is left alone, so that a frame shown repaints only what changed.
    if (cell->text() != text)
        cell->setText(text);
}

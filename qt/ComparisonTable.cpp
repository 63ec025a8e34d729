#include "qt/ComparisonTable.h"

#include "qt/SearchOverlay.h"
#include "qt/Translations.h"

#include <QHeaderView>

#include <algorithm>

namespace {

const QString NoValue = QStringLiteral("–");

const char* SearchTitle(int row) {
    if (row == 0)
        return QT_TRANSLATE_NOOP("TComparisonTable", "vorgegebene Suche");
    switch (TFrameComparison::Orders[static_cast<std::size_t>(row - 1)]) {
    case TCompareOrder::Dijkstra:
        return QT_TRANSLATE_NOOP("TComparisonTable", "Dijkstra");
    case TCompareOrder::AStar:
        return QT_TRANSLATE_NOOP("TComparisonTable", "A* (Lehrbuch)");
    case TCompareOrder::Greedy:
        return QT_TRANSLATE_NOOP("TComparisonTable", "gierige Suche");
    }
    return "";
}

// The shortest route's length among the rows that found one; none when no row found a route.
std::optional<std::int64_t> ShortestLength(const TComparisonTable::TRows& rows) {
    std::optional<std::int64_t> shortest;
    for (const TCompareRow& row : rows)
        if (row.Figures.Found)
            shortest = std::min(shortest.value_or(row.Figures.Length), row.Figures.Length);
    return shortest;
}

} // namespace

QString ExcessText(const TRouteFigures& route, std::optional<std::int64_t> shortest) {
    if (!route.Found || !shortest)
        return NoValue;
    const std::int64_t excess = route.Length - *shortest;
    if (excess == 0)
        return TComparisonTable::tr("±0 %");
    const double percent =
        *shortest > 0 ? 100.0 * static_cast<double>(excess) / static_cast<double>(*shortest)
                      : 100.0;
    return TComparisonTable::tr("+%1 %").arg(
        TTranslations::Instance().Locale().toString(percent, 'f', 1));
}

TComparisonTable::TComparisonTable(QWidget* parent)
    : QTableWidget(TFrameComparison::RowCount, ColumnCount, parent) {
    setObjectName(QStringLiteral("Vergleich"));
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
    // The colour the overlay draws the search in; the frame's own keeps the overlay's.
    for (int row = 1; row < rowCount(); ++row)
        item(row, Search)
            ->setData(Qt::DecorationRole,
                      CompareColor(TFrameComparison::Orders[static_cast<std::size_t>(row - 1)]));
    ShowTexts();
    connect(&TTranslations::Instance(), &TTranslations::Changed, this,
            &TComparisonTable::ShowTexts);
    setMinimumHeight(verticalHeader()->length() + horizontalHeader()->height() + 4);
}

void TComparisonTable::ShowTexts() {
    setHorizontalHeaderLabels({tr("Suche"), tr("gefunden"), tr("Länge"), tr("Umweg"), tr("Kanten"),
                               tr("expandiert"), tr("offene Liste max.")});
    for (int row = 0; row < rowCount(); ++row)
        SetText(row, Search, tr(SearchTitle(row)));
    ShowFigures();
}

void TComparisonTable::Show(const TFrameComparison& comparison) {
    FShown.reset();
    if (comparison.HasRows())
        FShown = comparison.Rows();
    ShowFigures();
}

void TComparisonTable::ShowFigures() {
    const std::optional<std::int64_t> shortest =
        FShown ? ShortestLength(*FShown) : std::optional<std::int64_t>();
    for (int row = 0; row < rowCount(); ++row) {
        if (!FShown) {
            for (TColumn column : {Found, Length, Excess, Hops, Expanded, OpenPeak})
                SetText(row, column, NoValue);
            continue;
        }
        const TRouteFigures& f = (*FShown)[static_cast<std::size_t>(row)].Figures;
        SetText(row, Found, f.Found ? tr("ja") : tr("nein"));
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

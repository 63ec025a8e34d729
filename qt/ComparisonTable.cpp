/*
 * Shows the comparison of the searches as a read-only table, one row to a search, with texts drawn
 * from the model. The constructor creates all cells once; after that, Show only refreshes their
 * texts, and ShowTexts, run at the start and on a change of language, renews the headings as well.
 */
#include "qt/ComparisonTable.h"

#include "qt/SearchOverlay.h"
#include "qt/Translations.h"

#include <QHeaderView>

TComparisonTable::TComparisonTable(const TExplorerComparison& model, QWidget* parent)
    : QTableWidget(TExplorerComparison::RowCount, TExplorerComparison::ColumnCount, parent),
      FModel(model) {
    setObjectName(QStringLiteral("Vergleich"));
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The search's name takes the width the figures leave, on two lines where it must, so that
    // the table fits the Explorer without scrolling sideways; the table is as tall as its rows.
    horizontalHeader()->setSectionResizeMode(TExplorerComparison::Search, QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setWordWrap(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A longer text can make a row taller; the layout then has to ask for the table's height
    // again.
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &QWidget::updateGeometry);
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column) {
            // Every cell gets its item here, because Text and SetText use item() without a test
            // for null. The table owns the items.
            auto* item = new QTableWidgetItem;
            if (column != TExplorerComparison::Search)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(row, column, item);
        }
    // A row for which RowColor gives no value stays without a colour mark.
    for (int row = 0; row < rowCount(); ++row)
        if (const auto color = TExplorerComparison::RowColor(static_cast<std::size_t>(row)))
            item(row, TExplorerComparison::Search)->setData(Qt::DecorationRole, ColorOf(*color));
    // Needs the items made above.
    ShowTexts();
    connect(&TTranslations::Instance(), &TTranslations::Changed, this,
            &TComparisonTable::ShowTexts);
}

void TComparisonTable::ShowTexts() {
    QStringList names;
    for (int column = 0; column < columnCount(); ++column)
        names += Translated(TExplorerComparison::ColumnName(static_cast<TColumn>(column)));
    setHorizontalHeaderLabels(names);
    Show();
}

void TComparisonTable::Show() {
    const TLanguage language = TTranslations::Instance().Language();
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column) {
            const auto c = static_cast<TColumn>(column);
            SetText(row, c, Translated(FModel.Cell(static_cast<std::size_t>(row), c, language)));
        }
}

// The stretched column's current width depends on the table's own, so it is replaced by the width
// its heading asks for. With a header of 600, of which the search takes 250 and would ask for 120,
// the hint is 600 - 250 + 120 = 470.
QSize TComparisonTable::viewportSizeHint() const {
    const QHeaderView& header = *horizontalHeader();
    const int search = TExplorerComparison::Search;
    return {header.length() - header.sectionSize(search) + header.sectionSizeHint(search),
            QTableWidget::viewportSizeHint().height()};
}

int TComparisonTable::ChosenRow() const {
    // Selection is by whole rows and one at a time, so the first selected item already tells the
    // row; -1 stands for no selection.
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

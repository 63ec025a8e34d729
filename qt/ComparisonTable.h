#pragma once
#include "session/ExplorerComparison.h"

#include <QString>
#include <QTableWidget>

// "Suchen vergleichen": the comparison model's rows in a table, the frame's own search first.
// Choosing a row picks the search whose route and closed nodes the overlay draws. The model, which
// its owner feeds, keeps the rows shown, so that a switch of language shows them again in the new
// one.
class TComparisonTable final : public QTableWidget {
    Q_OBJECT

  public:
    using TColumn = TExplorerComparison::TColumn;
    using enum TExplorerComparison::TColumn;

    explicit TComparisonTable(const TExplorerComparison& model, QWidget* parent = nullptr);

    // Shows the model's rows; without rows every figure shows "–". The chosen row stays.
    void Show();
    // The row chosen, by the rows' order in TFrameComparison; -1 for none.
    int ChosenRow() const;
    QString Text(int row, TColumn column) const;

  protected:
    // As tall as the rows, as wide as the figures and the search column's header: the names
    // wrap into the width left, so that the table never widens the Explorer.
    QSize viewportSizeHint() const override;

  private:
    void ShowTexts();
    void SetText(int row, TColumn column, const QString& text);

    const TExplorerComparison& FModel;
};

/*
 * Builds the Explorer dock and fills its widgets from the session's models, which it reads through
 * references and which must therefore outlive it. The Create methods build one box each, mostly
 * without texts; ShowTexts adds those and runs again on a change of language. A new frame only
 * starts a timer through FrameAdded, and Flush then copies the figures and chart points into
 * labels and series. The mode and the followed search are pushed in by the owner through ShowMode
 * and ShowFollow. The one thing sent outward is TrailsMoved, when the slider's value changes.
 */
#include "qt/ExplorerDock.h"

#include "qt/ComparisonTable.h"
#include "qt/MovePlate.h"
#include "qt/SearchOverlay.h"
#include "qt/Translations.h"
#include "route/TrailCosts.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

constexpr int CatchUpMilliseconds = 100;

using TSeries = TExplorerFigures::TSeries;

// Draws a legend sample with the overlay's own PaintMark, so that both look alike. A line runs
// across the middle from x 2 to 26, 2 pixels short of each edge of the 28 wide pixmap; other
// shapes sit at its centre, (14, 10).
QPixmap Swatch(const TOverlayMark& mark) {
    QPixmap pixmap(28, 20);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (mark.Shape == TMarkShape::Line)
        PaintMark(painter, mark.Color, mark.Shape, {QPointF(2, 10), QPointF(26, 10)});
    else
        PaintMark(painter, mark.Color, mark.Shape, {QPointF(14, 10)});
    return pixmap;
}

} // namespace

TExplorerDock::TExplorerDock(const TExplorerSession& explorer, const TFollowActions& follow,
                             QWidget* parent)
    : QDockWidget(QStringLiteral("Explorer"), parent), FExplorer(explorer),
      FModel(explorer.Figures()) {
    setObjectName(QStringLiteral("Explorer"));
    // Closable only: the dock can be neither dragged off nor floated.
    setFeatures(QDockWidget::DockWidgetClosable);
    setAllowedAreas(Qt::RightDockWidgetArea);
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    Mode = new QLabel(content);
    QFont bold = Mode->font();
    bold.setBold(true);
    Mode->setFont(bold);
    layout->addWidget(Mode);
    layout->addWidget(CreateTrails());
    layout->addWidget(CreateFigures());
    layout->addWidget(CreateComparison());
    // The stretch of 1 gives spare height to the chart; the other boxes keep the height they need.
    layout->addWidget(CreateChart(), 1);
    layout->addWidget(CreateLegend());
    layout->addWidget(CreateFollow(follow));
    // Scrolled rather than growing the window beyond the plate window's height.
    FScroll = new QScrollArea(this);
    FScroll->setWidget(content);
    FScroll->setWidgetResizable(true);
    // Without a horizontal bar, content wider than the view would be cut off; the minimum width
    // set in ShowTexts prevents that.
    FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FScroll->setFrameShape(QFrame::NoFrame);
    setWidget(FScroll);
    FCatchUp.setSingleShot(true);
    FCatchUp.setInterval(CatchUpMilliseconds);
    connect(&FCatchUp, &QTimer::timeout, this, &TExplorerDock::Flush);
    // After the boxes and setWidget, because it writes into each box and measures
    // FScroll->widget().
    ShowTexts();
    connect(&TTranslations::Instance(), &TTranslations::Changed, this, &TExplorerDock::ShowTexts);
}

// Sets the texts that depend on the language alone. The mode line and the followed step are not
// among them: TExplorer::ShowTexts sends those again through its ShowMode.
void TExplorerDock::ShowTexts() {
    FFigures->setTitle(tr("Letztes Bild"));
    for (std::size_t row = 0; row < RowCount; ++row)
        FRowNames[row]->setText(Translated(TExplorerFigures::RowName(static_cast<TRow>(row))) +
                                QLatin1Char(':'));
    FFrameAxis->setTitleText(Translated(TExplorerFigures::FrameAxisName()));
    for (std::size_t series = 0; series < FSeries.size(); ++series)
        FSeries[series]->setName(
            Translated(TExplorerFigures::SeriesName(static_cast<TSeries>(series))));
    FLegend->setTitle(tr("Suchüberlagerung"));
    for (const auto& [label, part] : FMarkNames)
        label->setText(Translated(OverlayMark(part).Name));
    FComparisonBox->setTitle(tr("Suchen vergleichen"));
    FTrailsBox->setTitle(tr("Spuren folgen"));
    Trails->setAccessibleName(tr("Spuren folgen"));
    FFollow->setTitle(tr("Suche verfolgen"));
    QStringList columns;
    for (int column = 0; column < TExplorerFollow::OpenColumnCount; ++column)
        columns += Translated(
            TExplorerFollow::OpenColumnName(static_cast<TExplorerFollow::TOpenColumn>(column)));
    OpenList->setHorizontalHeaderLabels(columns);
    // The values are translated texts too, so they are fetched again.
    ShowFigures();
    // The room a screen 1280 pixels wide leaves beside the plate window and the dock's
    // separator, where the comparison's columns fit; wider only where the texts of a language
    // need it.
    const int room = 1280 - TMovePlate::ClientWidth -
                     style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    // Measured last, as the size hint depends on the texts just set. The larger of content and
    // room wins, so a language with long names widens the dock instead of losing its right edge.
    FScroll->setMinimumWidth(std::max(FScroll->widget()->sizeHint().width() + 20, room));
}

QWidget* TExplorerDock::CreateFigures() {
    FFigures = new QGroupBox;
    auto* form = new QFormLayout(FFigures);
    form->setVerticalSpacing(1);
    // The index is the TRow value for names and values alike; ShowFigures and Figure rely on that.
    for (std::size_t row = 0; row < RowCount; ++row) {
        FRowNames[row] = new QLabel(FFigures);
        FValues[row] = new QLabel(FFigures);
        form->addRow(FRowNames[row], FValues[row]);
    }
    return FFigures;
}

QWidget* TExplorerDock::CreateTrails() {
    FTrailsBox = new QGroupBox;
    auto* row = new QHBoxLayout(FTrailsBox);
    Trails = new QSlider(Qt::Horizontal, FTrailsBox);
    Trails->setObjectName(QStringLiteral("Trails"));
    Trails->setRange(0, TTrailCosts::MaxStrength);
    // Arrow keys move by 10 %, page keys by 100 %, Home and End to the ends.
    Trails->setSingleStep(10);
    Trails->setPageStep(100);
    Trails->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(Trails, 1);
    FTrailsValue = new QLabel(FTrailsBox);
    // Room for "1000 %", so that the slider keeps its length as the value changes.
    FTrailsValue->setMinimumWidth(
        FTrailsValue->fontMetrics().horizontalAdvance(QStringLiteral("1000 %")));
    FTrailsValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(FTrailsValue);
    // valueChanged fires for the mouse, the keys and setValue alike, so code that sets the slider
    // without meaning an input has to block it, as ShowTrails does.
    connect(Trails, &QSlider::valueChanged, this, [this](int value) {
        ShowTrailsValue();
        emit TrailsMoved(value);
    });
    ShowTrailsValue();
    return FTrailsBox;
}

void TExplorerDock::ShowTrailsValue() {
    // Only %1 is a place for arg; the lone percent sign stays, so 250 gives "250 %".
    FTrailsValue->setText(QStringLiteral("%1 %").arg(Trails->value()));
}

// The plate's value goes to the slider with its signals blocked. Otherwise it would return through
// TrailsMoved as a new input and be logged as if the user had moved the slider. The blocked signal
// also updates the label, hence the direct call at the end.
void TExplorerDock::ShowTrails(std::int32_t strength) {
    if (Trails->value() == strength)
        return;
    const QSignalBlocker quiet(Trails);
    Trails->setValue(strength);
    ShowTrailsValue();
}

QWidget* TExplorerDock::CreateComparison() {
    FComparisonBox = new QGroupBox;
    auto* layout = new QVBoxLayout(FComparisonBox);
    Comparison = new TComparisonTable(FExplorer.ComparisonTable(), FComparisonBox);
    layout->addWidget(Comparison);
    // Starts hidden to match the compare command, which starts unchecked; its toggle calls
    // ShowComparisonBox.
    FComparisonBox->hide();
    return FComparisonBox;
}

void TExplorerDock::ShowComparisonBox(bool on) {
    FComparisonBox->setVisible(on);
}

QWidget* TExplorerDock::CreateChart() {
    Chart = new QChart;
    Chart->setMargins(QMargins(2, 2, 2, 2));
    Chart->legend()->setAlignment(Qt::AlignBottom);
    FFrameAxis = new QValueAxis;
    FFrameAxis->setLabelFormat(QStringLiteral("%d"));
    Chart->addAxis(FFrameAxis, Qt::AlignBottom);
    // Each series on a value axis of its own, whose labels take the series' colour; the last
    // one's at the right.
    for (std::size_t s = 0; s < FSeries.size(); ++s) {
        auto* series = new QLineSeries;
        // The series joins the chart first: the chart's theme gives it the colour that the axis
        // labels copy below, and an axis can be attached only to a series of the same chart.
        Chart->addSeries(series);
        auto* axis = new QValueAxis;
        const int decimals = TExplorerFigures::SeriesDecimals(static_cast<TSeries>(s));
        // The format is built from the number of decimals: 2 gives "%.2f", while 0 takes "%d".
        axis->setLabelFormat(decimals == 0 ? QStringLiteral("%d")
                                           : QStringLiteral("%.%1f").arg(decimals));
        Chart->addAxis(axis, s + 1 < FSeries.size() ? Qt::AlignLeft : Qt::AlignRight);
        series->attachAxis(FFrameAxis);
        series->attachAxis(axis);
        axis->setLabelsColor(series->color());
        FSeries[s] = series;
        FSeriesAxes[s] = axis;
    }
    auto* view = new QChartView(Chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(230);
    // A chart view's size hint is its size: it takes the Explorer's width, never sets it.
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    FChartView = view;
    return view;
}

QWidget* TExplorerDock::CreateLegend() {
    FLegend = new QGroupBox;
    auto* row = new QHBoxLayout(FLegend);
    for (TOverlayPart part : OverlayParts) {
        auto* swatch = new QLabel(FLegend);
        swatch->setPixmap(Swatch(OverlayMark(part)));
        row->addWidget(swatch);
        auto* name = new QLabel(FLegend);
        // The label is kept with its part, so that ShowTexts can name it in the present language.
        // The swatch holds no text and is drawn once.
        FMarkNames.emplace_back(name, part);
        row->addWidget(name);
    }
    row->addStretch();
    return FLegend;
}

QWidget* TExplorerDock::CreateFollow(const TFollowActions& follow) {
    FFollow = new QGroupBox;
    auto* layout = new QVBoxLayout(FFollow);
    FStep = new QLabel(FFollow);
    layout->addWidget(FStep);
    auto* buttons = new QHBoxLayout;
    // Each button takes over its menu action, so text, enabled state and effect follow the action
    // without further connections.
    for (QAction* action : {follow.Back, follow.Forward, follow.Play, follow.Leave}) {
        auto* button = new QToolButton(FFollow);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    OpenList = new QTableWidget(0, TExplorerFollow::OpenColumnCount, FFollow);
    OpenList->verticalHeader()->hide();
    OpenList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    OpenList->setSelectionBehavior(QAbstractItemView::SelectRows);
    OpenList->setSelectionMode(QAbstractItemView::SingleSelection);
    OpenList->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    OpenList->setMinimumHeight(220);
    layout->addWidget(OpenList);
    FFollow->hide();
    return FFollow;
}

// A running timer is left alone. Restarting it on each frame would push the redraw off for as long
// as frames keep coming. With a frame every 20 ms, the first starts the timer, the following ones
// change nothing, and one Flush after 100 ms shows them together.
void TExplorerDock::FrameAdded() {
    if (!FCatchUp.isActive())
        FCatchUp.start();
}

void TExplorerDock::Flush() {
    // For direct calls: a pending timeout would only draw the same again.
    FCatchUp.stop();
    ShowFigures();
    ShowChart();
}

void TExplorerDock::ShowFigures() {
    for (std::size_t row = 0; row < RowCount; ++row)
        FValues[row]->setText(Translated(FModel.Value(static_cast<TRow>(row))));
}

void TExplorerDock::ShowChart() {
    const auto& points = FModel.Chart();
    for (std::size_t s = 0; s < FSeries.size(); ++s) {
        QList<QPointF> line;
        line.reserve(static_cast<qsizetype>(points.size()));
        for (const TExplorerFigures::TChartPoint& point : points)
            line.append({static_cast<double>(point.Frame), point.Values[s]});
        // Replaces the whole line at once, so the chart updates once per series and not once per
        // point.
        FSeries[s]->replace(line);
    }
    // Without points the lines are now empty, and the axes keep their last range, as there is
    // nothing to derive one from.
    if (points.empty())
        return;
    const TExplorerFigures::TRange frames = FModel.FrameRange();
    FFrameAxis->setRange(frames.Min, frames.Max);
    // Each series is scaled by its own range, so that one with small values is not pressed flat by
    // one with large values.
    for (std::size_t s = 0; s < FSeries.size(); ++s) {
        const TExplorerFigures::TRange range = FModel.SeriesRange(static_cast<TSeries>(s));
        FSeriesAxes[s]->setRange(range.Min, range.Max);
    }
}

void TExplorerDock::ShowMode(const QString& mode) {
    Mode->setText(mode);
}

void TExplorerDock::ShowFollow(const TExplorerFollow& follow) {
    // The chart stands still while a search is followed; its open list takes the place.
    FChartView->setVisible(!follow.Following());
    FFollow->setVisible(follow.Following());
    const std::vector<TExplorerFollow::TOpenEntry> open = follow.OpenList();
    FStep->setText(Translated(follow.StepText()));
    OpenList->setRowCount(static_cast<int>(open.size()));
    for (int row = 0; row < static_cast<int>(open.size()); ++row) {
        const TExplorerFollow::TOpenEntry& e = open[static_cast<std::size_t>(row)];
        // In the order of TOpenColumn, which also gives the headers. A further column needs its
        // value here, or the loop below would read past the array's end.
        const int values[] = {e.Place, e.Node, e.F, e.G, e.H};
        for (int column = 0; column < TExplorerFollow::OpenColumnCount; ++column) {
            auto* item = new QTableWidgetItem(QString::number(values[column]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            OpenList->setItem(row, column, item);
        }
    }
    // Cleared first, because without a selected entry (a negative index) the row marked for the
    // previous step would otherwise stay marked.
    OpenList->clearSelection();
    if (const int selected = follow.SelectedEntry(); selected >= 0) {
        OpenList->selectRow(selected);
        OpenList->scrollToItem(OpenList->item(selected, 0));
    }
}

// Returns the label's text, not the model's value: after a frame it may lag until the next Flush.
QString TExplorerDock::Figure(TRow row) const {
    return FValues[row]->text();
}

#include "qt/ExplorerDock.h"

#include "qt/ComparisonTable.h"
#include "qt/SearchOverlay.h"
#include "qt/Translations.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

constexpr int CatchUpMilliseconds = 100;
// The measured rate counts the frames of this last stretch of time.
constexpr qint64 RateWindowMilliseconds = 2000;

const char* const RowNames[] = {
    QT_TRANSLATE_NOOP("TExplorerDock", "Bilder seit Start"),
    QT_TRANSLATE_NOOP("TExplorerDock", "Bilder pro Sekunde"),
    QT_TRANSLATE_NOOP("TExplorerDock", "ms pro Bild"),
    QT_TRANSLATE_NOOP("TExplorerDock", "Knotenpunkte"),
    QT_TRANSLATE_NOOP("TExplorerDock", "Verbindungen"),
    QT_TRANSLATE_NOOP("TExplorerDock", "Start → Ziel"),
    QT_TRANSLATE_NOOP("TExplorerDock", "Pfad gefunden"),
    QT_TRANSLATE_NOOP("TExplorerDock", "Pfadkanten"),
    QT_TRANSLATE_NOOP("TExplorerDock", "Pfadlänge"),
    QT_TRANSLATE_NOOP("TExplorerDock", "expandierte Knoten"),
    QT_TRANSLATE_NOOP("TExplorerDock", "offene Liste, max."),
    QT_TRANSLATE_NOOP("TExplorerDock", "Markierungen, Summe"),
    QT_TRANSLATE_NOOP("TExplorerDock", "Markierungen, max."),
};

QString Decimal(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// A series with its own value axis, whose labels take the series' colour.
QLineSeries* AddSeries(QChart* chart, QValueAxis* x, QValueAxis*& y, Qt::Alignment side,
                       const char* labelFormat) {
    auto* series = new QLineSeries;
    chart->addSeries(series);
    y = new QValueAxis;
    y->setLabelFormat(QString::fromLatin1(labelFormat));
    chart->addAxis(y, side);
    series->attachAxis(x);
    series->attachAxis(y);
    y->setLabelsColor(series->color());
    return series;
}

void Push(QList<QPointF>& points, double x, double y) {
    points.append({x, y});
    if (points.size() > TExplorerDock::ChartFrames)
        points.removeFirst();
}

double Largest(const QList<QPointF>& points) {
    double m = 0.0;
    for (const QPointF& p : points)
        m = std::max(m, p.y());
    return m;
}

QPixmap Swatch(const TOverlayMark& mark) {
    QPixmap pixmap(28, 20);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (mark.Shape == TOverlayMark::TShape::Line)
        PaintMark(painter, mark, {QPointF(2, 10), QPointF(26, 10)});
    else
        PaintMark(painter, mark, {QPointF(14, 10)});
    return pixmap;
}

} // namespace

TExplorerDock::TExplorerDock(const TFollowActions& follow, QWidget* parent)
    : QDockWidget(QStringLiteral("Explorer"), parent) {
    setObjectName(QStringLiteral("Explorer"));
    setFeatures(QDockWidget::DockWidgetClosable);
    setAllowedAreas(Qt::RightDockWidgetArea);
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    Mode = new QLabel(content);
    QFont bold = Mode->font();
    bold.setBold(true);
    Mode->setFont(bold);
    layout->addWidget(Mode);
    layout->addWidget(CreateFigures());
    layout->addWidget(CreateComparison());
    layout->addWidget(CreateChart(), 1);
    layout->addWidget(CreateLegend());
    layout->addWidget(CreateFollow(follow));
    // Scrolled rather than growing the window beyond the plate window's height.
    FScroll = new QScrollArea(this);
    FScroll->setWidget(content);
    FScroll->setWidgetResizable(true);
    FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FScroll->setFrameShape(QFrame::NoFrame);
    setWidget(FScroll);
    FClock.start();
    FCatchUp.setSingleShot(true);
    FCatchUp.setInterval(CatchUpMilliseconds);
    connect(&FCatchUp, &QTimer::timeout, this, &TExplorerDock::Flush);
    ShowTexts();
    connect(&TTranslations::Instance(), &TTranslations::Changed, this, &TExplorerDock::ShowTexts);
}

void TExplorerDock::ShowTexts() {
    FFigures->setTitle(tr("Letztes Bild"));
    for (int row = 0; row < RowCount; ++row)
        FRowNames[static_cast<std::size_t>(row)]->setText(tr(RowNames[row]) + QLatin1Char(':'));
    FFrameAxis->setTitleText(tr("Bild"));
    FLengthSeries->setName(tr("Pfadlänge"));
    FExpandedSeries->setName(tr("expandiert"));
    FMillisecondsSeries->setName(tr("ms pro Bild"));
    FLegend->setTitle(tr("Suchüberlagerung"));
    for (const auto& [label, name] : FMarkNames)
        label->setText(QCoreApplication::translate("TOverlayMark", name));
    FComparisonBox->setTitle(tr("Suchen vergleichen"));
    FFollow->setTitle(tr("Suche verfolgen"));
    OpenList->setHorizontalHeaderLabels(
        {tr("Platz"), tr("Knoten"), QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h")});
    ShowFigures();
    // As wide as the texts of this language need.
    FScroll->setMinimumWidth(FScroll->widget()->sizeHint().width() + 20);
}

QWidget* TExplorerDock::CreateFigures() {
    FFigures = new QGroupBox;
    auto* form = new QFormLayout(FFigures);
    form->setVerticalSpacing(1);
    for (std::size_t row = 0; row < RowCount; ++row) {
        FRowNames[row] = new QLabel(FFigures);
        FValues[row] = new QLabel(FFigures);
        form->addRow(FRowNames[row], FValues[row]);
    }
    return FFigures;
}

QWidget* TExplorerDock::CreateComparison() {
    FComparisonBox = new QGroupBox;
    auto* layout = new QVBoxLayout(FComparisonBox);
    Comparison = new TComparisonTable(FComparisonBox);
    layout->addWidget(Comparison);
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
    FLengthSeries = AddSeries(Chart, FFrameAxis, FLengthAxis, Qt::AlignLeft, "%d");
    FExpandedSeries = AddSeries(Chart, FFrameAxis, FExpandedAxis, Qt::AlignLeft, "%d");
    FMillisecondsSeries = AddSeries(Chart, FFrameAxis, FMillisecondsAxis, Qt::AlignRight, "%.1f");
    auto* view = new QChartView(Chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(230);
    FChartView = view;
    return view;
}

QWidget* TExplorerDock::CreateLegend() {
    FLegend = new QGroupBox;
    auto* row = new QHBoxLayout(FLegend);
    for (TOverlayPart part :
         {TOverlayPart::Closed, TOverlayPart::Open, TOverlayPart::Route, TOverlayPart::Current}) {
        const TOverlayMark& mark = OverlayMark(part);
        auto* swatch = new QLabel(FLegend);
        swatch->setPixmap(Swatch(mark));
        row->addWidget(swatch);
        auto* name = new QLabel(FLegend);
        FMarkNames.emplace_back(name, mark.Name);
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
    for (QAction* action : {follow.Back, follow.Forward, follow.Play, follow.Leave}) {
        auto* button = new QToolButton(FFollow);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    OpenList = new QTableWidget(0, 5, FFollow);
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

void TExplorerDock::AddFrame(const TFrameFigures& figures, double milliseconds) {
    FLast = figures;
    FLastMilliseconds = milliseconds;
    const auto frame = static_cast<double>(figures.Frame);
    Push(FLengths, frame, figures.Found ? figures.Length : 0.0);
    Push(FExpandeds, frame, figures.Expanded);
    Push(FMilliseconds, frame, milliseconds);
    const qint64 now = FClock.elapsed();
    FFrameTimes.push_back(now);
    while (FFrameTimes.size() > 1 && FFrameTimes.front() < now - RateWindowMilliseconds)
        FFrameTimes.pop_front();
    if (!FCatchUp.isActive())
        FCatchUp.start();
}

void TExplorerDock::Flush() {
    FCatchUp.stop();
    ShowFigures();
    ShowChart();
}

void TExplorerDock::ShowFigures() {
    const TFrameFigures& f = FLast;
    const auto set = [this](TRow row, const QString& text) {
        FValues[static_cast<std::size_t>(row)]->setText(text);
    };
    double rate = 0.0;
    if (FFrameTimes.size() > 1 && FFrameTimes.back() > FFrameTimes.front())
        rate = 1000.0 * static_cast<double>(FFrameTimes.size() - 1) /
               static_cast<double>(FFrameTimes.back() - FFrameTimes.front());
    const bool searched = f.Start >= 0;
    set(Frames, QString::number(f.Frame));
    set(FramesPerSecond, Decimal(rate, 1));
    set(MillisecondsPerFrame, Decimal(FLastMilliseconds, 2));
    set(Nodes, QString::number(f.Nodes));
    set(Links, QString::number(f.Links));
    set(StartGoal,
        searched ? QStringLiteral("%1 → %2").arg(f.Start).arg(f.Goal) : tr("keine Suche"));
    set(Found, !searched ? QStringLiteral("–") : f.Found ? tr("ja") : tr("nein"));
    set(Hops, QString::number(f.Hops));
    set(Length, QString::number(f.Length));
    set(Expanded, QString::number(f.Expanded));
    set(OpenPeak, QString::number(f.OpenPeak));
    set(MarksTotal, Decimal(f.MarksTotal, 2));
    set(MarksMax, Decimal(f.MarksMax, 2));
}

void TExplorerDock::ShowChart() {
    FLengthSeries->replace(FLengths);
    FExpandedSeries->replace(FExpandeds);
    FMillisecondsSeries->replace(FMilliseconds);
    if (FLengths.isEmpty())
        return;
    FFrameAxis->setRange(FLengths.front().x(),
                         std::max(FLengths.back().x(), FLengths.front().x() + 1));
    FLengthAxis->setRange(0, std::max(10.0, 1.1 * Largest(FLengths)));
    FExpandedAxis->setRange(0, std::max(10.0, 1.1 * Largest(FExpandeds)));
    FMillisecondsAxis->setRange(0, std::max(0.1, 1.1 * Largest(FMilliseconds)));
}

void TExplorerDock::ShowMode(const QString& mode) {
    Mode->setText(mode);
}

void TExplorerDock::ShowReplay(const TSearchReplay* replay, std::int32_t selected) {
    // The chart stands still while a search is followed; its open list takes the place.
    FChartView->setVisible(replay == nullptr);
    FFollow->setVisible(replay != nullptr);
    if (replay == nullptr) {
        OpenList->setRowCount(0);
        return;
    }
    const std::int32_t current = replay->Current();
    FStep->setText(current < 0 ? tr("Schritt 0 von %1: der Start %2 auf der offenen Liste")
                                     .arg(replay->Steps())
                                     .arg(replay->Trace().Start)
                               : tr("Schritt %1 von %2: Knoten %3 expandiert")
                                     .arg(replay->Step())
                                     .arg(replay->Steps())
                                     .arg(current));
    const std::vector<std::int32_t>& open = replay->OpenList();
    OpenList->setRowCount(static_cast<int>(open.size()));
    int selectedRow = -1;
    for (int row = 0; row < static_cast<int>(open.size()); ++row) {
        const std::int32_t node = open[static_cast<std::size_t>(row)];
        const TSearchReplay::TNodeState& s = replay->Node(node);
        const int values[] = {row + 1, node, s.CostTotal, s.CostSoFar, s.CostToGoal};
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(QString::number(values[column]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            OpenList->setItem(row, column, item);
        }
        if (node == selected)
            selectedRow = row;
    }
    OpenList->clearSelection();
    if (selectedRow >= 0) {
        OpenList->selectRow(selectedRow);
        OpenList->scrollToItem(OpenList->item(selectedRow, 0));
    }
}

QString TExplorerDock::Figure(TRow row) const {
    return FValues[static_cast<std::size_t>(row)]->text();
}

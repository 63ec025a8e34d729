#pragma once
#include "plate/FrameFigures.h"
#include "route/SearchReplay.h"

#include <QDockWidget>
#include <QElapsedTimer>
#include <QList>
#include <QPointF>
#include <QTimer>

#include <array>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

class QAction;
class QChart;
class QGroupBox;
class QLabel;
class QLineSeries;
class QScrollArea;
class QTableWidget;
class QValueAxis;
class TComparisonTable;

// The Explorer at the window's right: the mode, the last frame's figures, on demand the
// comparison of its search with others, a live chart of the last frames, the legend of the
// search overlay and, while a search is followed, its open list. It shows what it is given and
// changes nothing.
class TExplorerDock final : public QDockWidget {
    Q_OBJECT

  public:
    // Frames the chart keeps.
    static constexpr int ChartFrames = 300;

    struct TFollowActions {
        QAction* Back;
        QAction* Forward;
        QAction* Play;
        QAction* Leave;
    };

    TExplorerDock(const TFollowActions& follow, QWidget* parent);

    // A frame ran; the figures and the chart catch up at most ten times a second.
    void AddFrame(const TFrameFigures& figures, double milliseconds);
    // Shows what AddFrame gathered, now.
    void Flush();
    void ShowMode(const QString& mode);
    // The followed search at its step, or none.
    void ShowReplay(const TSearchReplay* replay, std::int32_t selected);

    enum TRow {
        Frames,
        FramesPerSecond,
        MillisecondsPerFrame,
        Nodes,
        Links,
        StartGoal,
        Found,
        Hops,
        Length,
        Expanded,
        OpenPeak,
        MarksTotal,
        MarksMax,
        RowCount
    };

    // Shows or hides the comparison of the searches.
    void ShowComparisonBox(bool on);

    QLabel* Mode = nullptr;
    TComparisonTable* Comparison = nullptr;
    QTableWidget* OpenList = nullptr;
    QChart* Chart = nullptr;
    // A figure as shown.
    QString Figure(TRow row) const;

  private:
    QWidget* CreateFigures();
    QWidget* CreateComparison();
    QWidget* CreateChart();
    QWidget* CreateLegend();
    QWidget* CreateFollow(const TFollowActions& follow);
    void ShowFigures();
    void ShowChart();
    void ShowTexts();

    QScrollArea* FScroll = nullptr;
    QGroupBox* FFigures = nullptr;
    std::array<QLabel*, RowCount> FRowNames{};
    std::array<QLabel*, RowCount> FValues{};
    QGroupBox* FLegend = nullptr;
    // Each overlay mark's label with its German name.
    std::vector<std::pair<QLabel*, const char*>> FMarkNames;
    QLineSeries* FLengthSeries = nullptr;
    QLineSeries* FExpandedSeries = nullptr;
    QLineSeries* FMillisecondsSeries = nullptr;
    QValueAxis* FFrameAxis = nullptr;
    QValueAxis* FLengthAxis = nullptr;
    QValueAxis* FExpandedAxis = nullptr;
    QValueAxis* FMillisecondsAxis = nullptr;
    QWidget* FChartView = nullptr;
    QGroupBox* FFollow = nullptr;
    QGroupBox* FComparisonBox = nullptr;
    QLabel* FStep = nullptr;

    TFrameFigures FLast;
    double FLastMilliseconds = 0.0;
    QList<QPointF> FLengths, FExpandeds, FMilliseconds;
    // When the last frames ran, in milliseconds of FClock, for the measured rate.
    std::deque<qint64> FFrameTimes;
    QElapsedTimer FClock;
    QTimer FCatchUp;
};

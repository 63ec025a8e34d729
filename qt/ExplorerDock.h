#pragma once
#include "session/ExplorerFigures.h"
#include "session/ExplorerFollow.h"
#include "session/ExplorerSearchView.h"
#include "session/ExplorerSession.h"

#include <QDockWidget>
#include <QTimer>

#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QChart;
class QGroupBox;
class QLabel;
class QLineSeries;
class QScrollArea;
class QSlider;
class QTableWidget;
class QValueAxis;
class TComparisonTable;

// The Explorer at the window's right: the mode, the last frame's figures, on demand the
// comparison of its search with others, a live chart of the last frames, the legend of the
// search overlay and, while a search is followed, its open list. It shows what its models give
// and changes nothing.
class TExplorerDock final : public QDockWidget {
    Q_OBJECT

  public:
    static constexpr std::size_t ChartFrames = TExplorerFigures::ChartFrames;
    using TRow = TExplorerFigures::TRow;
    using enum TExplorerFigures::TRow;

    struct TFollowActions {
        QAction* Back;
        QAction* Forward;
        QAction* Play;
        QAction* Leave;
    };

    // Shows the figures and the comparison of explorer, which its owner feeds.
    TExplorerDock(const TExplorerSession& explorer, const TFollowActions& follow, QWidget* parent);

    // The figures took a frame; they and the chart catch up at most ten times a second.
    void FrameAdded();
    // Shows what the figures gathered, now.
    void Flush();
    void ShowMode(const QString& mode);
    // The followed search at its step, or, while none is followed, the chart.
    void ShowFollow(const TExplorerFollow& follow);
    // Shows or hides the comparison of the searches.
    void ShowComparisonBox(bool on);
    // Shows the plate's trail strength on the slider without telling anyone.
    void ShowTrails(std::int32_t strength);

    QLabel* Mode = nullptr;
    TComparisonTable* Comparison = nullptr;
    QTableWidget* OpenList = nullptr;
    QChart* Chart = nullptr;
    // The trail strength in percent, 0..1000; its keys are the slider's own.
    QSlider* Trails = nullptr;
    // A figure as shown.
    QString Figure(TRow row) const;

  signals:
    // The user moved the trail strength's slider.
    void TrailsMoved(std::int32_t strength);

  private:
    QWidget* CreateTrails();
    void ShowTrailsValue();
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
    std::array<QLabel*, TExplorerFigures::RowCount> FRowNames{};
    std::array<QLabel*, TExplorerFigures::RowCount> FValues{};
    QGroupBox* FLegend = nullptr;
    std::vector<std::pair<QLabel*, TOverlayPart>> FMarkNames;
    std::array<QLineSeries*, TExplorerFigures::SeriesCount> FSeries{};
    std::array<QValueAxis*, TExplorerFigures::SeriesCount> FSeriesAxes{};
    QValueAxis* FFrameAxis = nullptr;
    QWidget* FChartView = nullptr;
    QGroupBox* FFollow = nullptr;
    QGroupBox* FComparisonBox = nullptr;
    QLabel* FStep = nullptr;
    QGroupBox* FTrailsBox = nullptr;
    QLabel* FTrailsValue = nullptr;

    const TExplorerSession& FExplorer;
    const TExplorerFigures& FModel;
    QTimer FCatchUp;
};

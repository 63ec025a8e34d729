#pragma once
#include "plate/FrameComparison.h"
#include "qt/RunControl.h"

#include <QObject>

#include <chrono>
#include <cstdint>

class QAction;
class QActionGroup;
class QMenu;
class QPainter;
class TExplorerDock;
class TMainWindow;
class TSearchInspector;

// The window's additions beyond the plate window: the commands of "Ansicht" and "Lauf", the
// Explorer dock, the search overlay, following a search and comparing it with others. Each is off
// until used; then it only reads the plate, or runs frames the way the idle handler does.
class TExplorer final : public QObject {
    Q_OBJECT

  public:
    explicit TExplorer(TMainWindow& window,
                       TFramePace::TClock clock = std::chrono::steady_clock::now);

    TRunControl* RunControl = nullptr;
    TSearchInspector* Inspector = nullptr;
    TExplorerDock* Dock = nullptr;
    QAction* ExplorerAction = nullptr;
    QAction* OverlayAction = nullptr;
    QAction* FollowAction = nullptr;
    QAction* CompareAction = nullptr;
    QAction* BackAction = nullptr;
    QAction* ForwardAction = nullptr;
    QAction* PlayAction = nullptr;
    QAction* LeaveAction = nullptr;
    QAction* PauseAction = nullptr;
    QAction* StepAction = nullptr;
    QActionGroup* PaceActions = nullptr;

    // Pauses, makes sure the shown frame's search was traced (by one single step if not) and
    // replays it. Returns whether it follows now: false when the frame ran no search, or while
    // a frame is out (it follows after it).
    bool FollowSearch();
    void SetFramesPerSecond(std::int32_t framesPerSecond);
    // Whether the searches are compared: only while their table is on and the Explorer shown.
    bool Comparing() const;
    // The comparison of the shown frame's search; while a search is followed, of its frame.
    const TFrameComparison& Comparison() const;

  private:
    void CreateViewCommands();
    void CreateRunCommands();
    void ShowTexts();
    void ShowMode();
    // The plate's trail strength on the Explorer's slider.
    void ShowTrails();
    // Tells the controller whether the Explorer is shown and compares, and shows the comparison,
    // now or after the frame that is out.
    void UpdateComparison();
    void PaintOver(QPainter& painter);

    TMainWindow& FWindow;
    QMenu* FPaceMenu = nullptr;
};

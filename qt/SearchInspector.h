#pragma once
#include "session/ExplorerSession.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class TMovePlate;
class TPlate;
enum class TMouseButton;

// The window's hold on the Explorer's controller, with following a search: its play runs on a
// timer, and while the session is in the Following mode the plate's mouse belongs to the
// inspector (a tooltip on hover, a click selects), not to the plate's handlers.
class TSearchInspector final : public QObject {
    Q_OBJECT

  public:
    explicit TSearchInspector(TMovePlate& window);

    // Read at any time; changed only while the window holds the session (see Change).
    const TExplorerSession& Controller() const { return *FController; }
    // Runs change on the controller with the session held, now or after the frame that is out,
    // then tells of the change.
    void Change(const std::function<void(TExplorerSession&)>& change);

    bool Following() const { return FController->Following(); }
    void Leave();
    void Forward();
    void Back();
    void TogglePlay();
    bool Playing() const { return Model().Playing(); }
    // 0: as fast as possible.
    void SetPlayFramesPerSecond(std::int32_t framesPerSecond);

    const TExplorerFollow& Model() const { return FController->Followed(); }
    const TSearchReplay* Replay() const { return Model().Replay(); }
    std::int32_t Selected() const { return Model().Selected(); }
    void Select(std::int32_t node);
    // The node within reach of a point on the plate, -1 for none.
    std::int32_t NodeAt(std::int32_t x, std::int32_t y) const;
    QString ToolTip(std::int32_t node) const;

  signals:
    // The step, the selection, the mode or what the Explorer shows changed.
    void Changed();

  private:
    void MouseMove(std::int32_t x, std::int32_t y);
    void MouseUp(TMouseButton button, std::int32_t x, std::int32_t y);
    // The plate the window shows, which the model reads; nullptr while a frame is out.
    const TPlate* Shown() const;
    // Shows the model's play state on the timer and tells of the change.
    void ShowChange();

    TMovePlate& FWindow;
    // Made with the session held, before any frame.
    std::unique_ptr<TExplorerSession> FController;
    QTimer FPlay;
};

#pragma once
#include "session/ExplorerFollow.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>

class TMovePlate;
class TPlate;
enum class TMouseButton;

// "Suche verfolgen" in the window: the follow model driven by the window's plate, its play by a
// timer. While the window's frame driver is in the Following mode, the plate's mouse belongs to
// the inspector (a tooltip on hover, a click selects), not to the plate's handlers.
class TSearchInspector final : public QObject {
    Q_OBJECT

  public:
    explicit TSearchInspector(TMovePlate& window);

    // Whether the plate records its searches into the trace; after a frame that is out.
    void SetTracing(bool on);
    bool Tracing() const { return FModel.Tracing(); }
    // The trace belongs to the frame the plate shows, and that frame ran a search.
    bool HasTraceOfShownFrame() const;

    bool Following() const { return FModel.Following(); }
    // Needs HasTraceOfShownFrame(); starts at the last step, the search's end.
    void Enter();
    void Leave();
    void Forward();
    void Back();
    void TogglePlay();
    bool Playing() const { return FModel.Playing(); }
    // 0: as fast as possible.
    void SetPlayFramesPerSecond(std::int32_t framesPerSecond);

    const TExplorerFollow& Model() const { return FModel; }
    const TSearchReplay* Replay() const { return FModel.Replay(); }
    std::int32_t Selected() const { return FModel.Selected(); }
    void Select(std::int32_t node);
    // The node within reach of a point on the plate, -1 for none.
    std::int32_t NodeAt(std::int32_t x, std::int32_t y) const;
    QString ToolTip(std::int32_t node) const;

  signals:
    // The step, the selection or the mode changed.
    void Changed();

  private:
    void MouseMove(std::int32_t x, std::int32_t y);
    void MouseUp(TMouseButton button, std::int32_t x, std::int32_t y);
    // The plate the window shows, which the model reads; nullptr while a frame is out.
    const TPlate* Shown() const;
    // Shows the model's play state on the timer and tells of the change.
    void ShowChange();

    TMovePlate& FWindow;
    TExplorerFollow FModel;
    QTimer FPlay;
};

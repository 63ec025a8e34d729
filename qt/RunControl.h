#pragma once
#include "qt/FramePace.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class TMovePlate;

// Runs the window's frames: at the set pace, sleeping in the event loop between frames rather
// than waiting busily, and one at a time for a single step. Without a pace set the window's
// idle handler runs as it always does.
class TRunControl final : public QObject {
    Q_OBJECT

  public:
    explicit TRunControl(TMovePlate& window,
                         TFramePace::TClock clock = std::chrono::steady_clock::now);

    TFramePace& Pace() { return FPace; }
    // The window's Pause button, through its handler.
    void TogglePause();
    // Exactly one frame as the idle handler runs it; while running, pauses first through the
    // Pause handler. After a frame that is out, like any input.
    void SingleStep();

  signals:
    void FrameAboutToRun();
    // The frame is shown, from its start to its end as this thread saw them.
    void FrameRan(double milliseconds);

  private:
    void Idle(bool& Done);
    void TimedFrame(const std::function<void()>& start);
    void FrameShown();

    TMovePlate& FWindow;
    std::function<void(bool& Done)> FWindowIdle;
    TFramePace FPace;
    // When the frame started here began; none for frames started elsewhere.
    std::optional<std::chrono::steady_clock::time_point> FStarted;
    // Its timer event ends the event loop's sleep, and with it the idle wait.
    QTimer FWake;
};

#pragma once
#include "session/FramePace.h"

#include <QObject>

#include <chrono>

class TMovePlate;

// The "Lauf" commands: the pace of the window's frames, pausing, and one frame at a time for a
// single step. The window's idle handler runs the frames, at the pace its frame driver holds.
class TRunControl final : public QObject {
    Q_OBJECT

  public:
    // The window's frames are paced by clock from now on.
    explicit TRunControl(TMovePlate& window,
                         TFramePace::TClock clock = std::chrono::steady_clock::now);

    TFramePace& Pace();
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
    TMovePlate& FWindow;
};

#include "qt/RunControl.h"

#include "qt/ApplicationEvents.h"
#include "qt/MovePlate.h"

#include <algorithm>

using namespace std::chrono;

TRunControl::TRunControl(TMovePlate& window, TFramePace::TClock clock)
    : QObject(&window), FWindow(window), FPace(std::move(clock)) {
    FWake.setSingleShot(true);
    FWake.setTimerType(Qt::PreciseTimer);
    FWindowIdle = window.ApplicationEvents1->OnIdle;
    window.ApplicationEvents1->OnIdle = [this](bool& Done) { Idle(Done); };
    connect(&window, &TMovePlate::FrameShown, this, &TRunControl::FrameShown);
}

void TRunControl::TogglePause() {
    FWindow.ButtonPauseClick();
}

void TRunControl::SingleStep() {
    FWindow.Post([this] {
        if (FWindow.Plate.Paused == 0)
            FWindow.ButtonPauseClick();
        TimedFrame([this] { FWindow.SingleFrame(); });
    });
}

void TRunControl::Idle(bool& Done) {
    // The frame's end wakes the loop.
    if (FWindow.FrameOut())
        return;
    if (FWindow.Plate.Paused != 0) {
        FWindowIdle(Done);
        return;
    }
    const nanoseconds wait = FPace.TimeToNextFrame();
    if (wait > nanoseconds(0)) {
        Done = true;
        if (!FWake.isActive())
            FWake.start(static_cast<int>(ceil<milliseconds>(wait).count()));
        return;
    }
    FPace.FrameStarted();
    TimedFrame([&] { FWindowIdle(Done); });
}

void TRunControl::TimedFrame(const std::function<void()>& start) {
    emit FrameAboutToRun();
    FStarted = FPace.Now();
    start();
}

void TRunControl::FrameShown() {
    if (FStarted)
        emit FrameRan(
            duration<double, std::milli>(FPace.Now() - *std::exchange(FStarted, std::nullopt))
                .count());
}

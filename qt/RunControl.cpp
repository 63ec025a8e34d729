/*
 * Relays run commands to the plate window and its frame driver, and repeats the driver's frame
 * signals as its own.
 */
#include "qt/RunControl.h"

#include "qt/MovePlate.h"

#include <utility>

TRunControl::TRunControl(TMovePlate& window, TFramePace::TClock clock)
    : QObject(&window), FWindow(window) {
    TFrameDriver& driver = window.Driver();
    // The driver takes the clock over, so pace and frames share one time source.
    driver.SetClock(std::move(clock));
    connect(&driver, &TFrameDriver::FrameAboutToRun, this, &TRunControl::FrameAboutToRun);
    connect(&driver, &TFrameDriver::FrameRan, this, &TRunControl::FrameRan);
}

TFramePace& TRunControl::Pace() {
    return FWindow.Driver().Pace();
}

void TRunControl::TogglePause() {
    FWindow.ButtonPauseClick();
}

void TRunControl::SingleStep() {
    FWindow.SingleStep();
}

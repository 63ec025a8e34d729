#pragma once
#include "qt/FrameDriver.h"

#include <QCoreApplication>

// The longest a test waits for an event (in milliseconds): far beyond what it takes, so that a
// loaded machine makes a test slow, never failed.
inline constexpr int Patience = 30000;

// The plate as the window shows it, once a frame that is out has come back.
inline const TPlate& ShownPlate(const TFrameDriver& driver) {
    while (driver.Peek() == nullptr)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return *driver.Peek();
}

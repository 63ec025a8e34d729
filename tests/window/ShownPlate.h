#pragma once
#include "qt/FrameDriver.h"

#include <QCoreApplication>

// The plate as the window shows it, once a frame that is out has come back.
inline const TPlate& ShownPlate(const TFrameDriver& driver) {
    while (driver.Peek() == nullptr)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return *driver.Peek();
}

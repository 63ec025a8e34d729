#pragma once
#include "plate/PlateFile.h"
#include "qt/FrameDriver.h"

#include <QCoreApplication>
#include <QTemporaryDir>

// The longest a test waits for an event (in milliseconds): far beyond what it takes, so that a
// loaded machine makes a test slow, never failed.
inline constexpr int Patience = 30000;

// The plate as the window shows it, once a frame that is out has come back.
inline const TPlate& ShownPlate(const TFrameDriver& driver) {
    while (driver.Peek() == nullptr)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return *driver.Peek();
}

// Opens a plate whose node count reads "20000", the widest caption, which no input of a test
// can make in reasonable time: the file is written from a plate of the test's own.
inline void OpenWidestNodeCount(TFrameDriver& driver) {
    const QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("widest.agplate")).toStdString();
    TPlate widest;
    widest.Lbl_AnzKn.Caption = "20000";
    SavePlateFile(widest, path);
    driver.Post([&path](TSession& session) { session.Open(path); });
    (void)ShownPlate(driver);
}

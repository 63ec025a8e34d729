// astar-graph: the window "A* in Graph".
#include "app/Version.h"
#include "qt/MainWindow.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // The layout is in logical pixels; on a dense screen it grows by a whole factor, so the
    // plate's picture is enlarged by whole pixels and never smoothed.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("A* in Graph"));
    QApplication::setApplicationDisplayName(QStringLiteral("A* in Graph"));
    QApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    TMainWindow window;
    window.show();
    const int status = QApplication::exec();
    // A frame still out may run for many seconds more. Its plate is dropped half done, and
    // everything to keep was written when the window closed, so the program ends without it.
    if (window.MovePlate->FrameOut()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

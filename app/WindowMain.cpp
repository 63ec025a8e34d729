// astar-graph: the window "A* in Graph".
#include "app/ThreadOption.h"
#include "app/Version.h"
#include "qt/MainWindow.h"

#include <QApplication>
#include <QStyleFactory>

#include <iostream>
#include <memory>

int main(int argc, char** argv) {
    // Taken out before Qt reads the rest.
    const TThreadOption threads = TakeThreadOption(argc, argv);
    if (!threads.Error.empty()) {
        std::cerr << "astar-graph: " << threads.Error << "\n";
        return 2;
    }
    // The layout is in logical pixels; on a dense screen it grows by a whole factor, so the
    // plate's picture is enlarged by whole pixels and never smoothed.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("A* in Graph"));
    QApplication::setApplicationDisplayName(QStringLiteral("A* in Graph"));
    QApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    TMainWindow window(nullptr, std::make_shared<TThreadPool>(threads.Threads));
    window.show();
    return QApplication::exec();
}

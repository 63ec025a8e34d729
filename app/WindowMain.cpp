// astar-graph: the window "A* in Graph".
#include "app/Version.h"
#include "qt/MainWindow.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char** argv) {
    // The controls are placed in screen pixels: no scaling by the screen's pixel density.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("A* in Graph"));
    QApplication::setApplicationDisplayName(QStringLiteral("A* in Graph"));
    QApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    TMainWindow window;
    window.show();
    return QApplication::exec();
}

// astar-graph: the window "A* in Graph".
#include "qt/MovePlate.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char** argv) {
    // The controls are placed in screen pixels: no scaling by the screen's pixel density.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("A* in Graph"));
    QApplication::setApplicationDisplayName(QStringLiteral("A* in Graph"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    TMovePlate MovePlate;
    MovePlate.show();
    return QApplication::exec();
}

#include "qt/ApplicationEvents.h"

#include <QApplication>

TApplicationEvents::TApplicationEvents(QObject* parent) : QObject(parent) {
    FIdleTimer.setSingleShot(true);
    FIdleTimer.setInterval(0);
    connect(&FIdleTimer, &QTimer::timeout, this, &TApplicationEvents::Idle);
    QCoreApplication::instance()->installEventFilter(this);
    FIdleTimer.start();
}

TApplicationEvents::~TApplicationEvents() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TApplicationEvents::eventFilter(QObject*, QEvent*) {
    // Any event ends a wait. Inside the handler the restart is decided when it returns.
    if (!FInIdle && !FIdleTimer.isActive())
        FIdleTimer.start();
    return false;
}

void TApplicationEvents::Idle() {
    // While a modal dialog or a menu is open the loop is not ours: wait, their closing is an
    // event too.
    if (!OnIdle || QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr)
        return;
    bool Done = true;
    FInIdle = true;
    OnIdle(Done);
    FInIdle = false;
    if (!Done)
        FIdleTimer.start();
}

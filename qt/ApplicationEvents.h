#pragma once
#include <QObject>
#include <QTimer>

#include <functional>

class QEvent;

// The application's idle event on Qt's event loop. OnIdle runs when the event queue has
// become empty, with Done set to true beforehand. Left false, it runs again as soon as the
// queue is empty again, so every pending event is handled between two calls; set true, it
// waits without using the processor until the next event of any kind arrives. While a
// modal dialog or a menu is open the handler is not called.
class TApplicationEvents final : public QObject {
    Q_OBJECT

  public:
    explicit TApplicationEvents(QObject* parent = nullptr);
    ~TApplicationEvents() override;

    // Must not throw: it runs inside Qt's event delivery.
    std::function<void(bool& Done)> OnIdle;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Idle();

    // A zero-interval timer fires once the event queue is empty.
    QTimer FIdleTimer;
    bool FInIdle = false;
};

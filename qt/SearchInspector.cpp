/*
 * Holds an Explorer controller on the window's session and turns timer ticks, button clicks and
 * plate mouse signals into calls on it. Work that needs the session is posted to the frame driver,
 * while stepping, playing and selecting go straight to the followed model. Changed is emitted
 * after these, so listeners read the new state.
 */
#include "qt/SearchInspector.h"

#include "qt/MovePlate.h"
#include "qt/PlateImage.h"
#include "qt/Translations.h"

#include <QPushButton>
#include <QToolTip>

TSearchInspector::TSearchInspector(TMovePlate& window) : QObject(&window), FWindow(window) {
    // The plate window's session goes after this child of it: the controller may watch it.
    window.Driver().Post(
        [this](TSession& session) { FController = std::make_unique<TExplorerSession>(session); });
    // One tick plays one step. ShowChange then stops the timer once the model no longer plays, so
    // the end needs no test here.
    connect(&FPlay, &QTimer::timeout, this, [this] {
        FController->Followed().PlayStep();
        ShowChange();
    });
    // A change of the collection leaves the trace behind.
    for (QPushButton* button : {window.Button_Create, window.Button_Delete})
        connect(button, &QPushButton::clicked, this, &TSearchInspector::Leave);
    connect(&window, &TMovePlate::FollowedMouseMove, this, &TSearchInspector::MouseMove);
    connect(&window, &TMovePlate::FollowedMouseUp, this, &TSearchInspector::MouseUp);
}

void TSearchInspector::Change(const std::function<void(TExplorerSession&)>& change) {
    // The change is captured by value because the driver may run it after this call has returned.
    FWindow.Driver().Post([this, change](TSession&) {
        change(*FController);
        ShowChange();
    });
}

void TSearchInspector::Leave() {
    if (!Following())
        return;
    // The tooltip goes at once, though the posted change may have to wait for a frame.
    QToolTip::hideText();
    Change([](TExplorerSession& controller) { controller.Leave(); });
}

const TPlate* TSearchInspector::Shown() const {
    return FWindow.Driver().Peek();
}

void TSearchInspector::ShowChange() {
    // A timer already running is left alone, since starting it again would begin its interval anew
    // and delay the next step.
    if (!Model().Playing())
        FPlay.stop();
    else if (!FPlay.isActive())
        FPlay.start();
    emit Changed();
}

void TSearchInspector::Forward() {
    if (!Following())
        return;
    FController->Followed().Forward();
    emit Changed();
}

void TSearchInspector::Back() {
    if (!Following())
        return;
    FController->Followed().Back();
    emit Changed();
}

void TSearchInspector::TogglePlay() {
    if (!Following())
        return;
    FController->Followed().TogglePlay();
    ShowChange();
}

void TSearchInspector::SetPlayFramesPerSecond(std::int32_t framesPerSecond) {
    FController->Followed().SetPlayFramesPerSecond(framesPerSecond);
    // The model works out the interval from the rate, so it must be given the rate first.
    FPlay.setInterval(Model().PlayIntervalMilliseconds());
}

void TSearchInspector::Select(std::int32_t node) {
    FController->Followed().Select(node);
    emit Changed();
}

std::int32_t TSearchInspector::NodeAt(std::int32_t x, std::int32_t y) const {
    const TPlate* plate = Shown();
    // The leading :: picks the free function; the bare name would find this method.
    return plate == nullptr ? -1 : ::NodeAt(*plate, x, y);
}

QString TSearchInspector::ToolTip(std::int32_t node) const {
    const TPlate* plate = Shown();
    if (plate == nullptr)
        return {};
    QStringList lines;
    for (const TExplorerText& line : NodeLines(*plate, node, Replay()))
        lines += Translated(line);
    return lines.join(u'\n');
}

void TSearchInspector::MouseMove(std::int32_t x, std::int32_t y) {
    const std::int32_t node = NodeAt(x, y);
    TPlateImage& image = *FWindow.ImagePaint;
    if (node < 0)
        QToolTip::hideText();
    else
        QToolTip::showText(image.mapToGlobal(QPoint(x, y)), ToolTip(node), &image);
}

void TSearchInspector::MouseUp(TMouseButton button, std::int32_t x, std::int32_t y) {
    // A click with no node in reach passes -1 on to the model.
    if (button == TMouseButton::mbLeft)
        Select(NodeAt(x, y));
}

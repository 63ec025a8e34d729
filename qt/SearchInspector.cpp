#include "qt/SearchInspector.h"

#include "qt/MovePlate.h"
#include "qt/PlateImage.h"
#include "qt/Translations.h"

#include <QPushButton>
#include <QToolTip>

TSearchInspector::TSearchInspector(TMovePlate& window) : QObject(&window), FWindow(window) {
    connect(&FPlay, &QTimer::timeout, this, [this] {
        FModel.PlayStep();
        ShowChange();
    });
    // A change of the collection leaves the trace behind.
    for (QPushButton* button : {window.Button_Create, window.Button_Delete})
        connect(button, &QPushButton::clicked, this, &TSearchInspector::Leave);
    connect(&window, &TMovePlate::FollowedMouseMove, this, &TSearchInspector::MouseMove);
    connect(&window, &TMovePlate::FollowedMouseUp, this, &TSearchInspector::MouseUp);
    // The plate window's session goes before this child of it: the watch needs no end.
    window.Driver().Post([this](TSession& session) {
        session.Watch([this](const TSession& ended) { FModel.FrameRan(ended.Plate()); });
    });
}

void TSearchInspector::SetTracing(bool on) {
    FWindow.Driver().Post(
        [this, on](TSession& session) { session.SetSearchTrace(FModel.SetTracing(on)); });
}

bool TSearchInspector::HasTraceOfShownFrame() const {
    const TPlate* plate = Shown();
    return plate != nullptr && FModel.HasTraceOf(*plate);
}

void TSearchInspector::Enter() {
    const TPlate* plate = Shown();
    if (plate == nullptr || !FModel.Enter(*plate))
        return;
    FWindow.Driver().SetMode(TRunMode::Following);
    emit Changed();
}

void TSearchInspector::Leave() {
    if (!Following())
        return;
    FModel.Leave();
    FPlay.stop();
    FWindow.Driver().SetMode(TRunMode::Running);
    QToolTip::hideText();
    emit Changed();
}

const TPlate* TSearchInspector::Shown() const {
    return FWindow.Driver().Peek();
}

void TSearchInspector::ShowChange() {
    if (!FModel.Playing())
        FPlay.stop();
    else if (!FPlay.isActive())
        FPlay.start();
    emit Changed();
}

void TSearchInspector::Forward() {
    if (!Following())
        return;
    FModel.Forward();
    emit Changed();
}

void TSearchInspector::Back() {
    if (!Following())
        return;
    FModel.Back();
    emit Changed();
}

void TSearchInspector::TogglePlay() {
    if (!Following())
        return;
    FModel.TogglePlay();
    ShowChange();
}

void TSearchInspector::SetPlayFramesPerSecond(std::int32_t framesPerSecond) {
    FModel.SetPlayFramesPerSecond(framesPerSecond);
    FPlay.setInterval(FModel.PlayIntervalMilliseconds());
}

void TSearchInspector::Select(std::int32_t node) {
    FModel.Select(node);
    emit Changed();
}

std::int32_t TSearchInspector::NodeAt(std::int32_t x, std::int32_t y) const {
    const TPlate* plate = Shown();
    return plate == nullptr ? -1 : ::NodeAt(*plate, x, y);
}

QString TSearchInspector::ToolTip(std::int32_t node) const {
    const TPlate* plate = Shown();
    if (plate == nullptr)
        return {};
    QStringList lines;
    for (const TExplorerText& line : NodeLines(*plate, node, FModel.Replay()))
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
    if (button == TMouseButton::mbLeft)
        Select(NodeAt(x, y));
}

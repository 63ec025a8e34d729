#include "qt/SearchInspector.h"

#include "qt/MovePlate.h"
#include "qt/PlateImage.h"

#include <QPushButton>
#include <QToolTip>

#include <algorithm>

namespace {

// How far from a node's centre the mouse still points at it.
constexpr std::int32_t ReachPixels = 8;

QString RoleName(std::int32_t role) {
    switch (role) {
    case TRole::Start:
        return TSearchInspector::tr("Start");
    case TRole::Goal:
        return TSearchInspector::tr("Ziel");
    default:
        return TSearchInspector::tr("gewöhnlich");
    }
}

} // namespace

TSearchInspector::TSearchInspector(TMovePlate& window) : QObject(&window), FWindow(window) {
    connect(&FPlay, &QTimer::timeout, this, [this] {
        if (FReplay->Step() >= FReplay->Steps())
            FPlay.stop();
        else
            GoTo(FReplay->Step() + 1);
    });
    // A change of the collection leaves the trace behind.
    for (QPushButton* button : {window.Button_Create, window.Button_Delete})
        connect(button, &QPushButton::clicked, this, &TSearchInspector::Leave);
    connect(&window, &TMovePlate::FollowedMouseMove, this, &TSearchInspector::MouseMove);
    connect(&window, &TMovePlate::FollowedMouseUp, this, &TSearchInspector::MouseUp);
}

void TSearchInspector::SetTracing(bool on) {
    FWindow.Driver().Post([this, on](TPlate& plate) {
        FTracing = on;
        plate.SetSearchTrace(on ? &FTrace : nullptr);
    });
}

void TSearchInspector::FrameRan() {
    const TPlate* plate = FWindow.Driver().Peek();
    FTracedFrame = FTracing && plate != nullptr ? plate->FrameCount : -1;
}

bool TSearchInspector::HasTraceOfShownFrame() const {
    const TPlate* plate = FWindow.Driver().Peek();
    return plate != nullptr && FTracedFrame == plate->FrameCount && plate->Search.FrameSearched &&
           FTrace.NodeCount == plate->FNodes.Count();
}

void TSearchInspector::Enter() {
    if (Following() || !HasTraceOfShownFrame())
        return;
    FReplay.emplace(FTrace);
    FReplay->GoTo(FReplay->Steps());
    FSelected = -1;
    FWindow.Driver().SetMode(TRunMode::Following);
    emit Changed();
}

void TSearchInspector::Leave() {
    if (!Following())
        return;
    FPlay.stop();
    FReplay.reset();
    FSelected = -1;
    FWindow.Driver().SetMode(TRunMode::Running);
    QToolTip::hideText();
    emit Changed();
}

void TSearchInspector::GoTo(std::int32_t step) {
    if (!Following())
        return;
    FReplay->GoTo(step);
    emit Changed();
}

void TSearchInspector::Forward() {
    if (Following())
        GoTo(FReplay->Step() + 1);
}

void TSearchInspector::Back() {
    if (Following())
        GoTo(FReplay->Step() - 1);
}

void TSearchInspector::TogglePlay() {
    if (!Following())
        return;
    if (FPlay.isActive()) {
        FPlay.stop();
    } else {
        // Played from the start when the end is shown.
        if (FReplay->Step() >= FReplay->Steps())
            GoTo(0);
        FPlay.start();
    }
    emit Changed();
}

void TSearchInspector::SetPlayFramesPerSecond(std::int32_t framesPerSecond) {
    FPlay.setInterval(framesPerSecond > 0 ? 1000 / framesPerSecond : 0);
}

void TSearchInspector::Select(std::int32_t node) {
    FSelected = node;
    emit Changed();
}

std::int32_t TSearchInspector::NodeAt(std::int32_t x, std::int32_t y) const {
    const TPlate* plate = FWindow.Driver().Peek();
    if (plate == nullptr)
        return -1;
    const TNodeList& nodes = plate->FNodes;
    std::int32_t nearest = -1;
    std::int32_t best = ReachPixels + 1;
    for (std::int32_t i = 0; i < nodes.Count(); ++i) {
        const std::int32_t d = nodes[i].DistanceTo(x, y);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

QString TSearchInspector::ToolTip(std::int32_t node) const {
    const TPlate* plate = FWindow.Driver().Peek();
    if (plate == nullptr || node < 0 || node >= plate->FNodes.Count())
        return {};
    const TAgent& n = plate->FNodes[node];
    QString text = tr("Knoten %1 bei (%2, %3)\nRolle: %4")
                       .arg(node)
                       .arg(n.FX)
                       .arg(n.FY)
                       .arg(RoleName(n.FRole));
    if (FReplay && node < FReplay->Trace().NodeCount) {
        const TSearchReplay::TNodeState& s = FReplay->Node(node);
        const std::vector<std::int32_t>& open = FReplay->OpenList();
        const auto place = std::find(open.begin(), open.end(), node);
        QString state = tr("nicht erreicht");
        if (s.Closed)
            state = tr("geschlossen");
        else if (place != open.end())
            state = tr("offen, Platz %1 von %2").arg(place - open.begin() + 1).arg(open.size());
        text += QStringLiteral("\nFCostSoFar (g): %1\nFCostToGoal (h): %2\nFCostTotal (f): %3\n%4")
                    .arg(s.CostSoFar)
                    .arg(s.CostToGoal)
                    .arg(s.CostTotal)
                    .arg(state);
    }
    text += QStringLiteral("\n") + tr("Nachbarn: %1").arg(n.FNeighbours.size());
    const auto marks = n.FMarks.Positive();
    const auto strongest =
        std::max_element(marks.begin(), marks.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    text += QStringLiteral("\n") + (strongest == marks.end()
                                        ? tr("stärkste Markierung: keine")
                                        : tr("stärkste Markierung: %1 zu Knoten %2")
                                              .arg(strongest->second, 0, 'f', 2)
                                              .arg(strongest->first));
    return text;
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

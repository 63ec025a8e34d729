#include "qt/SearchOverlay.h"

#include <QPainter>
#include <QPen>

namespace {

constexpr double MarkRadius = 7.0;

QPen MarkPen(const TOverlayMark& mark) {
    QPen pen(mark.Color, mark.Shape == TOverlayMark::TShape::Line ? 3.0 : 2.0);
    if (mark.Shape == TOverlayMark::TShape::Line)
        pen.setStyle(Qt::DashLine);
    return pen;
}

std::vector<QPointF> PositionsOf(const TPlate& plate, const std::vector<std::int32_t>& indices) {
    std::vector<QPointF> points;
    points.reserve(indices.size());
    for (std::int32_t i : indices)
        if (i >= 0 && i < plate.FNodes.Count())
            points.emplace_back(plate.FNodes[i].FX, plate.FNodes[i].FY);
    return points;
}

} // namespace

TSearchView SearchViewOf(const TPlate& plate) {
    TSearchView view;
    if (!plate.Search.FrameSearched)
        return view;
    for (std::int32_t i = 0; i < plate.FNodes.Count(); ++i)
        if (plate.FNodes[i].FClosed)
            view.Closed.push_back(i);
    for (const TNodeRef& ref : plate.Search.FOpenList)
        view.Open.push_back(plate.FNodes.IndexOf(ref));
    if (plate.Search.PathFound == 1) {
        for (const TNodeRef& ref : plate.Search.FPathList)
            view.Route.push_back(plate.FNodes.IndexOf(ref));
        view.Route.push_back(plate.FNodes.IndexOf(plate.Search.StartNode));
    }
    return view;
}

TSearchView SearchViewOf(const TSearchReplay& replay) {
    TSearchView view;
    for (std::int32_t i = 0; i < replay.Trace().NodeCount; ++i)
        if (replay.Node(i).Closed)
            view.Closed.push_back(i);
    view.Open = replay.OpenList();
    view.Route = replay.Route();
    if (!view.Route.empty())
        view.Route.push_back(replay.Trace().Start);
    view.Current = replay.Current();
    return view;
}

TSearchView SearchViewOf(const TCompareSearch& search) {
    TSearchView view;
    view.Closed = search.ClosedNodes();
    view.Route.assign(search.Route().rbegin(), search.Route().rend());
    return view;
}

const TOverlayMark& OverlayMark(TOverlayPart part) {
    using enum TOverlayMark::TShape;
    static const TOverlayMark marks[] = {
        {QT_TRANSLATE_NOOP("TOverlayMark", "geschlossen"), QColor(86, 180, 233), Ring},
        {QT_TRANSLATE_NOOP("TOverlayMark", "offene Liste"), QColor(230, 159, 0), Ring},
        {QT_TRANSLATE_NOOP("TOverlayMark", "Pfad"), QColor(204, 121, 167), Line},
        {QT_TRANSLATE_NOOP("TOverlayMark", "wird expandiert"), QColor(204, 121, 167), Square},
    };
    return marks[static_cast<int>(part)];
}

void PaintMark(QPainter& painter, const TOverlayMark& mark, const std::vector<QPointF>& at) {
    painter.setPen(MarkPen(mark));
    painter.setBrush(Qt::NoBrush);
    switch (mark.Shape) {
    case TOverlayMark::TShape::Ring:
        for (const QPointF& p : at)
            painter.drawEllipse(p, MarkRadius, MarkRadius);
        break;
    case TOverlayMark::TShape::Square:
        for (const QPointF& p : at)
            painter.drawRect(QRectF(p.x() - MarkRadius - 2, p.y() - MarkRadius - 2,
                                    2 * (MarkRadius + 2), 2 * (MarkRadius + 2)));
        break;
    case TOverlayMark::TShape::Line:
        if (at.size() > 1)
            painter.drawPolyline(at.data(), static_cast<int>(at.size()));
        break;
    }
}

QColor CompareColor(TCompareOrder order) {
    switch (order) {
    case TCompareOrder::Dijkstra:
        return {0x00, 0x9E, 0x73};
    case TCompareOrder::AStar:
        return {0x00, 0x72, 0xB2};
    case TCompareOrder::Greedy:
        return {0xD5, 0x5E, 0x00};
    }
    return {};
}

void PaintComparedSearch(QPainter& painter, const TPlate& plate, const TCompareSearch& search) {
    const QColor color = CompareColor(search.Order());
    const TSearchView view = SearchViewOf(search);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PaintMark(painter, {{}, color, TOverlayMark::TShape::Line}, PositionsOf(plate, view.Route));
    PaintMark(painter, {{}, color, TOverlayMark::TShape::Ring}, PositionsOf(plate, view.Closed));
    painter.restore();
}

void PaintSearchView(QPainter& painter, const TPlate& plate, const TSearchView& view) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PaintMark(painter, OverlayMark(TOverlayPart::Route), PositionsOf(plate, view.Route));
    PaintMark(painter, OverlayMark(TOverlayPart::Closed), PositionsOf(plate, view.Closed));
    PaintMark(painter, OverlayMark(TOverlayPart::Open), PositionsOf(plate, view.Open));
    PaintMark(painter, OverlayMark(TOverlayPart::Current), PositionsOf(plate, {view.Current}));
    painter.restore();
}

/*
 * Paints overlay layers with a QPainter, turning each layer's plate points into Qt points and
 * drawing them as rings, squares or one dashed line. Layers are painted in list order, so later
 * ones cover earlier ones.
 */
#include "qt/SearchOverlay.h"

#include <QPainter>
#include <QPen>

namespace {

constexpr double MarkRadius = 7.0;

} // namespace

QColor ColorOf(std::uint32_t rgb) {
    // fromRgb ignores the top byte, so a colour without alpha still comes out opaque.
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

void PaintMark(QPainter& painter, std::uint32_t color, TMarkShape shape,
               const std::vector<QPointF>& at) {
    QPen pen(ColorOf(color), shape == TMarkShape::Line ? 3.0 : 2.0);
    if (shape == TMarkShape::Line)
        pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (shape) {
    case TMarkShape::Ring:
        for (const QPointF& p : at)
            painter.drawEllipse(p, MarkRadius, MarkRadius);
        break;
    case TMarkShape::Square:
        // Half a side is 7 + 2 = 9, so a square at (20, 30) spans 11 to 29 across and 21 to 39
        // down.
        for (const QPointF& p : at)
            painter.drawRect(QRectF(p.x() - MarkRadius - 2, p.y() - MarkRadius - 2,
                                    2 * (MarkRadius + 2), 2 * (MarkRadius + 2)));
        break;
    case TMarkShape::Line:
        if (at.size() > 1)
            painter.drawPolyline(at.data(), static_cast<int>(at.size()));
        break;
    }
}

void PaintLayers(QPainter& painter, const std::vector<TOverlayLayer>& layers) {
    // Pen, brush and antialiasing set below must not leak into the caller's later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TOverlayLayer& layer : layers) {
        std::vector<QPointF> at;
        at.reserve(layer.At.size());
        for (const TPlatePoint& p : layer.At)
            at.emplace_back(p.X, p.Y);
        PaintMark(painter, layer.Color, layer.Shape, at);
    }
    painter.restore();
}

/*
 * Draws the canvas operations with a QPainter onto a QImage. Callers merely set the canvas's pen
 * and brush fields; each shape first passes them to the painter, and only if they differ from
 * those applied last, which saves building a QPen for every shape.
 */
#include "platform/RasterBitmap.h"

namespace {
QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
} // namespace

TRasterCanvas::TRasterCanvas(QImage& image) : FPainter(&image) {
    FPainter.setRenderHint(QPainter::Antialiasing, false);
}

void TRasterCanvas::ApplyPen() {
    if (FAppliedPenColor == PenColor && FAppliedPenWidth == PenWidth)
        return;
    QPen pen(ToQColor(PenColor), PenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    FPainter.setPen(pen);
    FAppliedPenColor = PenColor;
    FAppliedPenWidth = PenWidth;
}

void TRasterCanvas::ApplyBrush() {
    if (FAppliedBrushColor == BrushColor)
        return;
    FPainter.setBrush(ToQColor(BrushColor));
    FAppliedBrushColor = BrushColor;
}

void TRasterCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    ApplyPen();
    ApplyBrush();
    // With a pen of width 1, drawRect covers one pixel more than the rectangle's width and height.
    // From x1 = 0 to x2 = 10 the width is 9 and columns 0 to 9 are painted, which keeps x2 itself
    // free.
    FPainter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TRasterCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    ApplyPen();
    ApplyBrush();
    FPainter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TRasterCanvas::DrawLine(TPoint from, TPoint to) {
    ApplyPen();
    FPainter.drawLine(QPoint(from.X, from.Y), QPoint(to.X, to.Y));
}

TRasterBitmap::TRasterBitmap(std::int32_t width, std::int32_t height)
    : FImage(width, height, QImage::Format_RGB32) {
    // A new QImage has uninitialised pixels.
    FImage.fill(Qt::black);
    FCanvas = std::make_unique<TRasterCanvas>(FImage);
}

void TRasterBitmap::CopyFrom(TBitmap& source) {
    auto* raster = dynamic_cast<TRasterBitmap*>(&source);
    // A source of another kind has no image to copy, and this picture stays as it is.
    if (raster == nullptr)
        return;
    QPainter& p = FCanvas->Painter();
    // Source mode replaces the pixels instead of blending them; the painter is shared with the
    // canvas, so the usual mode is put back afterwards.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, raster->FImage);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

std::unique_ptr<TBitmap> MakeBitmap(TBitmapKind kind, std::int32_t width, std::int32_t height) {
    if (kind == TBitmapKind::Raster)
        return std::make_unique<TRasterBitmap>(width, height);
    return std::make_unique<TNullBitmap>(width, height);
}

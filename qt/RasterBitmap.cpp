#include "qt/RasterBitmap.h"

#include <cstdlib>
#include <tuple>

namespace {

QColor ToQColor(TColor c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

QPen PenOf(TColor color, std::int32_t width) {
    return QPen(ToQColor(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Widths up to this are drawn in batches and checked for twins.
constexpr std::int32_t MaxBatchedWidth = 64;
// Only strokes up to this long along each axis are left out under their twin: longer ones reach
// far off the picture, where the clipped lines of two pens need not agree.
constexpr std::int32_t MaxCoveredExtent = 2048;
// Lines gathered before they are drawn, so that a long run needs little memory.
constexpr std::size_t MaxBatchedLines = 1 << 16;

// A stroke lies under its twin when the twin is wider, or as wide and the one of the two that
// runs from the lower point: with a round-capped pen the wider line covers every pixel of the
// thinner one along the same points, whichever way either runs. A wide pen draws nothing for
// a stroke that ends where it starts, a one pixel pen draws that pixel, so such strokes stay.
bool Covered(const TStroke& s) {
    if (s.From == s.To || s.Width < 1 || s.TwinWidth < s.Width || s.TwinWidth > MaxBatchedWidth)
        return false;
    if (std::abs(static_cast<std::int64_t>(s.To.X) - s.From.X) > MaxCoveredExtent ||
        std::abs(static_cast<std::int64_t>(s.To.Y) - s.From.Y) > MaxCoveredExtent)
        return false;
    return s.TwinWidth > s.Width || std::tie(s.To.Y, s.To.X) < std::tie(s.From.Y, s.From.X);
}

} // namespace

TRasterCanvas::TRasterCanvas(QImage& image) : FPainter(&image) {
    FPainter.setRenderHint(QPainter::Antialiasing, false);
}

void TRasterCanvas::ApplyPen() {
    if (FAppliedPenColor == PenColor && FAppliedPenWidth == PenWidth)
        return;
    FPainter.setPen(PenOf(PenColor, PenWidth));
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

void TRasterCanvas::DrawStrokes(TColor color, TStrokeRun& run) {
    // Lines of one colour show the same in any order, so they are drawn by width.
    FLinesByWidth.resize(MaxBatchedWidth + 1);
    std::optional<TStroke> last;
    for (auto strokes = run.Next(); !strokes.empty(); strokes = run.Next()) {
        for (const TStroke& s : strokes) {
            if (Covered(s))
                continue;
            if (s.Width < 1 || s.Width > MaxBatchedWidth) {
                SetPenColor(color);
                SetPenWidth(s.Width);
                DrawLine(s.From, s.To);
                continue;
            }
            FLinesByWidth[static_cast<std::size_t>(s.Width)].emplace_back(s.From.X, s.From.Y,
                                                                          s.To.X, s.To.Y);
            if (++FBatchedLines == MaxBatchedLines)
                DrawBatchedLines(color);
        }
        last = strokes.back();
    }
    DrawBatchedLines(color);
    if (last)
        FinishStrokes(color, *last);
}

void TRasterCanvas::DrawBatchedLines(TColor color) {
    for (std::size_t width = 1; width < FLinesByWidth.size(); ++width) {
        std::vector<QLine>& lines = FLinesByWidth[width];
        if (lines.empty())
            continue;
        FPainter.setPen(PenOf(color, static_cast<std::int32_t>(width)));
        FAppliedPenColor = color;
        FAppliedPenWidth = static_cast<std::int32_t>(width);
        FPainter.drawLines(lines.data(), static_cast<int>(lines.size()));
        lines.clear();
    }
    FBatchedLines = 0;
}

TRasterBitmap::TRasterBitmap(std::int32_t width, std::int32_t height)
    : FImage(width, height, QImage::Format_RGB32) {
    FImage.fill(Qt::black);
    FCanvas = std::make_unique<TRasterCanvas>(FImage);
}

TPixels TRasterBitmap::Pixels() {
    // The painter draws straight into the image's memory, so the pixels can be read and
    // written between drawing calls.
    return {reinterpret_cast<std::uint32_t*>(FImage.bits()), FImage.width(), FImage.height(),
            static_cast<std::int32_t>(FImage.bytesPerLine() / 4)};
}

std::unique_ptr<TBitmap> MakeRasterBitmap(std::int32_t width, std::int32_t height) {
    return std::make_unique<TRasterBitmap>(width, height);
}

QImage ImageOf(TBitmap& bitmap) {
    const TPixels pixels = bitmap.Pixels();
    if (pixels.Data == nullptr)
        return {};
    return QImage(reinterpret_cast<const uchar*>(pixels.Data), pixels.Width, pixels.Height,
                  static_cast<qsizetype>(pixels.Stride) * 4, QImage::Format_RGB32);
}

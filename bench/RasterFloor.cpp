/*
 * Turns a recording of drawing calls back into a picture in two ways: by replaying each call on a
 * canvas, or by sorting the calls once into a shorter list that can be drawn repeatedly. The
 * constructor splits off the lines, merges repeats and groups them by colour and width. Draw then
 * replays the remaining shapes and hands each group to the painter in one call. Lines therefore
 * end up over all shapes, so the picture matches the recording only where no shape was drawn over
 * a line.
 */
#include "RasterFloor.h"

#include "qt/RasterBitmap.h"

#include <QPainter>

#include <algorithm>
#include <map>
#include <tuple>

void ReplayCalls(const std::vector<TDrawCall>& calls, TCanvas& canvas) {
    for (const TDrawCall& c : calls) {
        canvas.SetPenColor(c.PenColor);
        canvas.SetPenWidth(c.PenWidth);
        canvas.SetBrushColor(c.BrushColor);
        switch (c.Kind) {
        case TDrawCall::TKind::Rectangle:
            canvas.Rectangle(c.From.X, c.From.Y, c.To.X, c.To.Y);
            break;
        case TDrawCall::TKind::Ellipse:
            canvas.Ellipse(c.From.X, c.From.Y, c.To.X, c.To.Y);
            break;
        case TDrawCall::TKind::Line:
            canvas.MoveTo(c.From.X, c.From.Y);
            canvas.LineTo(c.To.X, c.To.Y);
            break;
        }
    }
}

namespace {

QPen PenOf(TColor color, std::int32_t width) {
    return QPen(QColor(RedOf(color), GreenOf(color), BlueOf(color)), width, Qt::SolidLine,
                Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

TRasterFloor::TRasterFloor(const std::vector<TDrawCall>& calls) {
    // Lines of one colour follow one another (edges, then the route); within such a run the
    // order does not show, so each segment is kept once at its widest stroke. A point-sized
    // segment keeps every stroke: a wide pen draws nothing there, a thin one a pixel.
    using TKey = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>;
    // Holds the colours in the order first seen, since the maps sort by colour value and would
    // lose which colour was drawn over which.
    std::vector<TColor> colours;
    std::map<TColor, std::map<TKey, std::int32_t>> widest;
    std::map<TColor, std::vector<std::pair<QLine, std::int32_t>>> points;
    for (const TDrawCall& c : calls) {
        if (c.Kind != TDrawCall::TKind::Line) {
            FShapes.push_back(c);
            continue;
        }
        if (std::find(colours.begin(), colours.end(), c.PenColor) == colours.end())
            colours.push_back(c.PenColor);
        if (c.From == c.To) {
            points[c.PenColor].push_back({QLine(c.From.X, c.From.Y, c.To.X, c.To.Y), c.PenWidth});
            continue;
        }
        // Both directions of a segment share one key, smaller end first: (5, 2) to (1, 9) is
        // stored as 1, 9, 5, 2. Strokes of width 1 and 3 along it then leave one entry of width 3.
        TKey key{c.From.X, c.From.Y, c.To.X, c.To.Y};
        if (std::tie(c.To.X, c.To.Y) < std::tie(c.From.X, c.From.Y))
            key = {c.To.X, c.To.Y, c.From.X, c.From.Y};
        auto [it, added] = widest[c.PenColor].emplace(key, c.PenWidth);
        if (!added)
            it->second = std::max(it->second, c.PenWidth);
    }
    for (TColor colour : colours) {
        std::map<std::int32_t, std::vector<QLine>> byWidth;
        // A colour with only point-sized segments gets an empty map here, and the loop does
        // nothing.
        for (const auto& [key, width] : widest[colour]) {
            const auto [x1, y1, x2, y2] = key;
            byWidth[width].push_back(QLine(x1, y1, x2, y2));
        }
        for (const auto& [line, width] : points[colour])
            byWidth[width].push_back(line);
        for (auto& [width, lines] : byWidth)
            FLines.push_back({colour, width, std::move(lines)});
    }
}

void TRasterFloor::Draw(QImage& image) const {
    TRasterCanvas canvas(image);
    ReplayCalls(FShapes, canvas);
    QPainter& painter = canvas.Painter();
    for (const TLines& run : FLines) {
        painter.setPen(PenOf(run.Color, run.Width));
        painter.drawLines(run.Lines.data(), static_cast<int>(run.Lines.size()));
    }
}

#include "base/BandedPixelBitmap.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {

// Bands per thread: a thread that is done early takes another band.
constexpr std::int32_t BandsPerThread = 2;
// Below this many calls or strokes, a job costs the threads more than it gives: the caller's
// thread draws alone.
constexpr std::size_t CallsWorthAThread = 2048;

std::int32_t ClampedRow(std::int64_t row) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        row, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

TBandedPixelBitmap::TBandedPixelBitmap(std::int32_t width, std::int32_t height,
                                       std::shared_ptr<TThreadPool> pool)
    : FWidth(std::max(width, 0)), FHeight(std::max(height, 0)),
      FData(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), PixelOf(clBlack)),
      FPool(std::move(pool)), FRecorder(*this) {
    const TPixels pixels{FData.data(), FWidth, FHeight, FWidth};
    const auto bands =
        static_cast<std::size_t>(std::max(std::min(FPool->Threads() * BandsPerThread, FHeight), 1));
    for (std::size_t k = 0; k < bands; ++k) {
        const auto [top, bottom] = PartOf(static_cast<std::size_t>(FHeight), bands, k);
        FBands.emplace_back(pixels, static_cast<std::int32_t>(top),
                            static_cast<std::int32_t>(bottom));
        FStrokeCanvases.emplace_back(pixels);
    }
}

TPixels TBandedPixelBitmap::Pixels() {
    DrawKeptCalls();
    return {FData.data(), FWidth, FHeight, FWidth};
}

void TBandedPixelBitmap::Keep(const TKeptCall& call) {
    FKept.push_back(call);
    if (FKept.size() >= MaxKeptCalls)
        DrawKeptCalls();
}

void TBandedPixelBitmap::DrawKeptCalls() {
    if (FKept.empty())
        return;
    if (FKept.size() < CallsWorthAThread) {
        for (std::size_t band = 0; band < FBands.size(); ++band)
            DrawBand(band);
    } else {
        FPool->Run(FBands.size(), [this](std::size_t band) { DrawBand(band); });
    }
    FKept.clear();
}

void TBandedPixelBitmap::DrawBand(std::size_t band) {
    TPixelCanvas& canvas = FBands[band];
    const auto [top, bottom] = PartOf(static_cast<std::size_t>(FHeight), FBands.size(), band);
    for (const TKeptCall& c : FKept) {
        if (c.Bottom < static_cast<std::int64_t>(top) || c.Top >= static_cast<std::int64_t>(bottom))
            continue;
        canvas.SetPenColor(c.PenColor);
        switch (c.Kind) {
        case TKeptCall::TKind::Rectangle:
            canvas.SetBrushColor(c.BrushColor);
            canvas.Rectangle(c.From.X, c.From.Y, c.To.X, c.To.Y);
            break;
        case TKeptCall::TKind::Ellipse:
            canvas.SetBrushColor(c.BrushColor);
            canvas.Ellipse(c.From.X, c.From.Y, c.To.X, c.To.Y);
            break;
        case TKeptCall::TKind::Line:
            canvas.SetPenWidth(c.PenWidth);
            canvas.MoveTo(c.From.X, c.From.Y);
            canvas.LineTo(c.To.X, c.To.Y);
            break;
        }
    }
}

void TBandedPixelBitmap::TRecorder::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                              std::int32_t y2) {
    // A rectangle over the whole picture sets every pixel: the calls before it cannot show.
    if (x1 <= 0 && y1 <= 0 && x2 >= FOwner.FWidth && y2 >= FOwner.FHeight && x2 > x1 && y2 > y1)
        FOwner.FKept.clear();
    KeepShape(TKeptCall::TKind::Rectangle, {x1, y1}, {x2, y2});
}

void TBandedPixelBitmap::TRecorder::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                            std::int32_t y2) {
    KeepShape(TKeptCall::TKind::Ellipse, {x1, y1}, {x2, y2});
}

void TBandedPixelBitmap::TRecorder::KeepShape(TKeptCall::TKind kind, TPoint from, TPoint to) {
    FOwner.Keep({kind, PenWidth, PenColor, BrushColor, from, to, from.Y,
                 ClampedRow(std::int64_t{to.Y} - 1)});
}

void TBandedPixelBitmap::TRecorder::DrawLine(TPoint from, TPoint to) {
    KeepLine(from, to, PenWidth, PenColor);
}

void TBandedPixelBitmap::TRecorder::DrawStrokes(TColor color, TStrokeRun& run) {
    // A run holds most of a frame's calls, all in one colour, so their order does not show:
    // each part of it is split among the threads as it comes, each drawing its share over the
    // whole picture, after the calls kept before. No band looks at every stroke.
    FOwner.DrawKeptCalls();
    const std::uint32_t pixel = PixelOf(color);
    std::vector<TPixelCanvas>& canvases = FOwner.FStrokeCanvases;
    // A run that splits is also gathered on the threads, each part by the thread drawing it.
    if (auto parts = run.Split(canvases.size(), CallsWorthAThread); !parts.empty()) {
        FOwner.FPool->Run(parts.size(), [&canvases, &parts, pixel](std::size_t k) {
            for (auto strokes = parts[k]->Next(); !strokes.empty(); strokes = parts[k]->Next())
                canvases[k].DrawStrokes(strokes, pixel);
        });
        if (const auto last = run.Last())
            FinishStrokes(color, *last);
        return;
    }
    std::optional<TStroke> last;
    for (auto strokes = run.Next(); !strokes.empty(); strokes = run.Next()) {
        const std::size_t shares =
            std::clamp<std::size_t>(strokes.size() / CallsWorthAThread, 1, canvases.size());
        FOwner.FPool->Run(shares, [&canvases, strokes, shares, pixel](std::size_t k) {
            const auto [first, end] = PartOf(strokes.size(), shares, k);
            canvases[k].DrawStrokes(strokes.subspan(first, end - first), pixel);
        });
        last = strokes.back();
    }
    if (last)
        FinishStrokes(color, *last);
}

void TBandedPixelBitmap::TRecorder::KeepLine(TPoint from, TPoint to, std::int32_t width,
                                             TColor color) {
    // A wide line reaches at most half its width and a pixel beyond its ends' rows.
    const std::int64_t reach = width <= 1 ? 0 : std::min(width, TPixelCanvas::MaxPenWidth) / 2 + 1;
    FOwner.Keep({TKeptCall::TKind::Line, width, color, BrushColor, from, to,
                 ClampedRow(std::int64_t{std::min(from.Y, to.Y)} - reach),
                 ClampedRow(std::int64_t{std::max(from.Y, to.Y)} + reach)});
}

TBitmapFactory PixelBitmaps(const std::shared_ptr<TThreadPool>& pool) {
    if (!pool || pool->Threads() <= 1)
        return MakePixelBitmap;
    return [pool](std::int32_t width, std::int32_t height) -> std::unique_ptr<TBitmap> {
        return std::make_unique<TBandedPixelBitmap>(width, height, pool);
    };
}

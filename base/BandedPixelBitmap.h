#pragma once
#include "base/PixelCanvas.h"
#include "base/ThreadPool.h"

#include <cstdint>
#include <memory>
#include <vector>

// A bitmap drawn by the threads of a pool: its canvas keeps the calls (and their pen and brush)
// and the picture is drawn when its pixels are asked for, each thread drawing every call
// clipped to bands of rows of its own; a run of strokes, all of one colour, is drawn as it
// comes, each thread drawing a share of its strokes over the whole picture. As each call is
// drawn by the rules of TPixelCanvas, the picture is the one TPixelBitmap draws, for every
// thread count.
class TBandedPixelBitmap final : public TBitmap {
  public:
    // Calls kept before they are drawn, at most: the picture is drawn then, so that a long
    // run of calls needs little memory.
    static constexpr std::size_t MaxKeptCalls = std::size_t{1} << 20;

    TBandedPixelBitmap(std::int32_t width, std::int32_t height, std::shared_ptr<TThreadPool> pool);
    std::int32_t Width() const override { return FWidth; }
    std::int32_t Height() const override { return FHeight; }
    TCanvas& Canvas() override { return FRecorder; }
    // Draws the calls kept so far first.
    TPixels Pixels() override;

  private:
    // One call as the band canvases replay it; Top and Bottom are the rows it can touch.
    struct TKeptCall {
        enum class TKind : std::uint8_t { Rectangle, Ellipse, Line };
        TKind Kind;
        std::int32_t PenWidth;
        TColor PenColor;
        TColor BrushColor;
        TPoint From;
        TPoint To;
        std::int32_t Top;
        std::int32_t Bottom;
    };

    // Keeps the canvas state exactly as a TPixelCanvas does and the calls for the bands.
    class TRecorder final : public TCanvas {
      public:
        explicit TRecorder(TBandedPixelBitmap& owner) : FOwner(owner) {}
        void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
        void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
        void DrawStrokes(TColor color, TStrokeRun& run) override;

      protected:
        void DrawLine(TPoint from, TPoint to) override;

      private:
        // A rectangle or an ellipse in the box from from to to, right and bottom excluded.
        void KeepShape(TKeptCall::TKind kind, TPoint from, TPoint to);
        void KeepLine(TPoint from, TPoint to, std::int32_t width, TColor color);
        TBandedPixelBitmap& FOwner;
    };

    void Keep(const TKeptCall& call);
    void DrawKeptCalls();
    void DrawBand(std::size_t band);

    std::int32_t FWidth;
    std::int32_t FHeight;
    std::vector<std::uint32_t> FData;
    std::shared_ptr<TThreadPool> FPool;
    // One canvas per band, kept for the disc tables they build; as many over the whole
    // picture for the shares of a run of strokes.
    std::vector<TPixelCanvas> FBands;
    std::vector<TPixelCanvas> FStrokeCanvases;
    std::vector<TKeptCall> FKept;
    TRecorder FRecorder;
};

// Bitmaps of TPixelCanvas pictures drawn on the threads of pool: TPixelBitmap for one thread
// (or no pool), else TBandedPixelBitmap.
TBitmapFactory PixelBitmaps(const std::shared_ptr<TThreadPool>& pool);

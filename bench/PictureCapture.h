#pragma once
#include "platform/Bitmap.h"

#include <QImage>

#include <cstdint>
#include <vector>

// One drawing call with the pen and brush in force when it was made.
struct TCapturedCall {
    enum class TKind { Rectangle, Ellipse, Line };
    TKind Kind = TKind::Line;
    TPoint From; // rectangle and ellipse: the bounding rectangle's corners
    TPoint To;
    TColor PenColor = 0;
    std::int32_t PenWidth = 1;
    TColor BrushColor = 0;
};

// Keeps the calls of a frame's drawing, as a canvas that draws nothing.
class TCaptureCanvas final : public TCanvas {
  public:
    std::vector<TCapturedCall> Calls;

    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;

  protected:
    void DrawLine(TPoint from, TPoint to) override;
};

// The captured picture drawn call by call, as the frame drew it.
void ReplayCalls(const std::vector<TCapturedCall>& calls, TCanvas& canvas);

// The least work that puts the same picture onto an image: background and nodes as they were
// drawn, then each line of a colour once, at the widest of its strokes, all lines of a width
// in one call. Prepared once, drawn as often as asked.
class TRasterFloor {
  public:
    explicit TRasterFloor(const std::vector<TCapturedCall>& calls);
    void Draw(QImage& image) const;

  private:
    struct TLines {
        TColor Color;
        std::int32_t Width;
        std::vector<QLine> Lines;
    };
    std::vector<TCapturedCall> FShapes;
    std::vector<TLines> FLines;
};

// A bitmap whose canvas captures.
class TCaptureBitmap final : public TBitmap {
  public:
    TCaptureBitmap(std::int32_t width, std::int32_t height) : FWidth(width), FHeight(height) {}
    std::int32_t Width() const override { return FWidth; }
    std::int32_t Height() const override { return FHeight; }
    TCanvas& Canvas() override { return Capture; }
    void CopyFrom(TBitmap&) override {}

    TCaptureCanvas Capture;

  private:
    std::int32_t FWidth;
    std::int32_t FHeight;
};

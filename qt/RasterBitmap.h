#pragma once
#include "base/Bitmap.h"

#include <QImage>
#include <QPainter>

#include <vector>

// A canvas over a QPainter on a QImage: no antialiasing, round caps like a wide solid pen.
class TRasterCanvas final : public TCanvas {
  public:
    explicit TRasterCanvas(QImage& image);
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    // Draws each run's lines of one width in one go and leaves out a stroke that its twin
    // covers.
    void DrawStrokes(TColor color, TStrokeRun& run) override;
    QPainter& Painter() { return FPainter; }

  protected:
    void DrawLine(TPoint from, TPoint to) override;

  private:
    void ApplyPen();
    void ApplyBrush();
    void DrawBatchedLines(TColor color);

    QPainter FPainter;
    TColor FAppliedPenColor = 0xFFFFFFFFu;
    std::int32_t FAppliedPenWidth = -1;
    TColor FAppliedBrushColor = 0xFFFFFFFFu;
    // The lines of a run waiting to be drawn, by pen width.
    std::vector<std::vector<QLine>> FLinesByWidth;
    std::size_t FBatchedLines = 0;
};

class TRasterBitmap final : public TBitmap {
  public:
    TRasterBitmap(std::int32_t width, std::int32_t height);
    std::int32_t Width() const override { return FImage.width(); }
    std::int32_t Height() const override { return FImage.height(); }
    TCanvas& Canvas() override { return *FCanvas; }
    TPixels Pixels() override;
    const QImage& Image() const { return FImage; }

  private:
    QImage FImage;
    std::unique_ptr<TRasterCanvas> FCanvas;
};

std::unique_ptr<TBitmap> MakeRasterBitmap(std::int32_t width, std::int32_t height);

// A QImage over a bitmap's pixels, without copying them; null for a bitmap that keeps none.
// It is valid while the bitmap lives.
QImage ImageOf(TBitmap& bitmap);

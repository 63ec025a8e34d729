/*
 * Declares the bitmap that holds real pixels and the canvas that paints on them with one
 * long-lived painter.
 */
#pragma once
#include "platform/Bitmap.h"

#include <QImage>
#include <QPainter>

class TRasterBitmap;

// A canvas over a QPainter on a QImage: no antialiasing, round caps like a wide solid pen.
class TRasterCanvas final : public TCanvas {
  public:
    explicit TRasterCanvas(QImage& image);
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    // A pen or brush set directly on the painter goes unnoticed by the applied values below.
    QPainter& Painter() { return FPainter; }

  protected:
    void DrawLine(TPoint from, TPoint to) override;

  private:
    void ApplyPen();
    void ApplyBrush();

    QPainter FPainter;
    // No 24-bit colour equals this start value, so the first shape hands its pen and brush to the
    // painter.
    TColor FAppliedPenColor = 0xFFFFFFFFu;
    std::int32_t FAppliedPenWidth = -1;
    TColor FAppliedBrushColor = 0xFFFFFFFFu;
};

class TRasterBitmap final : public TBitmap {
  public:
    TRasterBitmap(std::int32_t width, std::int32_t height);
    std::int32_t Width() const override { return FImage.width(); }
    std::int32_t Height() const override { return FImage.height(); }
    TCanvas& Canvas() override { return *FCanvas; }
    void CopyFrom(TBitmap& source) override;
    const QImage& Image() const { return FImage; }

  private:
    QImage FImage;
    // Declared after FImage and so destroyed before it: the painter must end while its image still
    // exists.
    std::unique_ptr<TRasterCanvas> FCanvas;
};

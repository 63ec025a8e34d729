#pragma once
#include "base/Canvas.h"

#include <cstdint>
#include <functional>
#include <memory>

// A bitmap's pixels as 0xffRRGGBB words, row after row, Stride words apart. Data is null for
// a bitmap that keeps no pixels.
struct TPixels {
    std::uint32_t* Data = nullptr;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Stride = 0;

    std::uint32_t* Row(std::int32_t y) const {
        return Data + static_cast<std::ptrdiff_t>(y) * Stride;
    }
};

// An off-screen picture with a canvas.
class TBitmap {
  public:
    virtual ~TBitmap() = default;
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
    virtual TCanvas& Canvas() = 0;
    virtual TPixels Pixels() = 0;
    // A plain copy of all pixels of a bitmap of the same size (source copy, no blending).
    virtual void CopyFrom(TBitmap& source);
};

// Keeps the canvas state of a picture and no pixels: for runs that never look at them.
class TNullBitmap final : public TBitmap {
  public:
    TNullBitmap(std::int32_t width, std::int32_t height) : FWidth(width), FHeight(height) {}
    std::int32_t Width() const override { return FWidth; }
    std::int32_t Height() const override { return FHeight; }
    TCanvas& Canvas() override { return FCanvas; }
    TPixels Pixels() override { return {nullptr, FWidth, FHeight, 0}; }
    void CopyFrom(TBitmap&) override {}

  private:
    std::int32_t FWidth;
    std::int32_t FHeight;
    TNullCanvas FCanvas;
};

// Makes the bitmaps of a plate; the plate is handed one, so that a drawing backend is added
// without touching the plate.
using TBitmapFactory =
    std::function<std::unique_ptr<TBitmap>(std::int32_t width, std::int32_t height)>;

std::unique_ptr<TBitmap> MakeNullBitmap(std::int32_t width, std::int32_t height);

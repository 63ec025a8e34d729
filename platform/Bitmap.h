#pragma once
#include "platform/Canvas.h"

#include <cstdint>
#include <memory>

// An off-screen picture with a canvas.
class TBitmap {
  public:
    virtual ~TBitmap() = default;
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
    virtual TCanvas& Canvas() = 0;
    // A plain copy of all pixels of a bitmap of the same size (source copy, no blending).
    virtual void CopyFrom(TBitmap& source) = 0;
};

class TNullBitmap final : public TBitmap {
  public:
    TNullBitmap(std::int32_t width, std::int32_t height) : FWidth(width), FHeight(height) {}
    std::int32_t Width() const override { return FWidth; }
    std::int32_t Height() const override { return FHeight; }
    TCanvas& Canvas() override { return FCanvas; }
    void CopyFrom(TBitmap&) override {}

  private:
    std::int32_t FWidth;
    std::int32_t FHeight;
    TNullCanvas FCanvas;
};

// Makes the bitmaps of a plate: rasterised ones, or ones that only keep canvas state.
enum class TBitmapKind { Raster, Null };
std::unique_ptr<TBitmap> MakeBitmap(TBitmapKind kind, std::int32_t width, std::int32_t height);

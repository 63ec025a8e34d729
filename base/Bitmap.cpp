/*
 * Copies the top-left part two bitmaps share, row by row, and makes bitmaps without pixels.
 */
#include "base/Bitmap.h"

#include <algorithm>

void TBitmap::CopyFrom(TBitmap& source) {
    const TPixels from = source.Pixels();
    // A target that keeps calls draws them here, so none lands over the copy later.
    const TPixels to = Pixels();
    if (from.Data == nullptr || to.Data == nullptr)
        return;
    const std::int32_t width = std::min(from.Width, to.Width);
    for (std::int32_t y = 0; y < std::min(from.Height, to.Height); ++y)
        std::copy_n(from.Row(y), width, to.Row(y));
}

std::unique_ptr<TBitmap> MakeNullBitmap(std::int32_t width, std::int32_t height) {
    return std::make_unique<TNullBitmap>(width, height);
}

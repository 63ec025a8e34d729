#pragma once
#include "base/Bitmap.h"

#include <cstdint>
#include <string>

// Writes a bitmap's pixels as an 8-bit RGB PNG, each pixel a scale x scale block, nothing
// smoothed; false when it keeps no pixels, the scale is below 1 or the file cannot be written
// in full. A file that failed part way may be left behind.
bool WritePng(TBitmap& bitmap, const std::string& file, std::int32_t scale = 1);

#pragma once
#include "testing/RecordingCanvas.h"

#include <QImage>

#include <cstdint>
#include <vector>

// A recorded picture drawn call by call, as it was drawn.
void ReplayCalls(const std::vector<TDrawCall>& calls, TCanvas& canvas);

// The least work that puts the same picture onto an image: background and nodes as they were
// drawn, then each line of a colour once, at the widest of its strokes, all lines of a width
// in one call. Prepared once, drawn as often as asked.
class TRasterFloor {
  public:
    explicit TRasterFloor(const std::vector<TDrawCall>& calls);
    void Draw(QImage& image) const;

  private:
    struct TLines {
        TColor Color;
        std::int32_t Width;
        std::vector<QLine> Lines;
    };
    std::vector<TDrawCall> FShapes;
    std::vector<TLines> FLines;
};

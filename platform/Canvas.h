#pragma once
#include "platform/Colors.h"

#include <cstdint>

enum class TPenStyle { psSolid };

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

// The drawing surface the simulation draws on. It keeps the pen, brush and current point
// itself, so a surface that rasterises nothing still behaves like one that does.
class TCanvas {
  public:
    virtual ~TCanvas() = default;

    TColor PenColor = clBlack;
    std::int32_t PenWidth = 1;
    TPenStyle PenStyle = TPenStyle::psSolid;
    TColor BrushColor = clWhite;
    TPoint PenPos;

    void SetPenColor(TColor c) { PenColor = c; }
    void SetPenWidth(std::int32_t w) { PenWidth = w; }
    void SetPenStyle(TPenStyle s) { PenStyle = s; }
    void SetBrushColor(TColor c) { BrushColor = c; }

    // Outline with the pen, inside with the brush; right and bottom edges are exclusive.
    virtual void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    // Ellipse inside the bounding rectangle, outlined with the pen and filled with the brush.
    virtual void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;

    void MoveTo(std::int32_t x, std::int32_t y) { PenPos = {x, y}; }
    void LineTo(std::int32_t x, std::int32_t y) {
        DrawLine(PenPos, {x, y});
        PenPos = {x, y};
    }

  protected:
    virtual void DrawLine(TPoint from, TPoint to) = 0;
};

// Keeps the canvas state and draws nothing: for runs that never look at pixels.
class TNullCanvas final : public TCanvas {
  public:
    void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}

  protected:
    void DrawLine(TPoint, TPoint) override {}
};

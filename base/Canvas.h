#pragma once
#include "base/Colors.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

enum class TPenStyle { psSolid };

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

// One stroke of a run: a line from From to To with a pen Width pixels wide. TwinWidth is the
// width of the stroke along the same two points the other way round that the same run also
// holds, or 0 when it holds none.
struct TStroke {
    TPoint From;
    TPoint To;
    std::int32_t Width = 1;
    std::int32_t TwinWidth = 0;
};

// A run of strokes in one colour, handed out piece by piece, so that a canvas reads only as
// much of it as it needs.
class TStrokeRun {
  public:
    virtual ~TStrokeRun() = default;
    // The next strokes in drawing order; empty once the run is through.
    virtual std::span<const TStroke> Next() = 0;
    // The run's last stroke, or none for an empty run, without going through the run.
    virtual std::optional<TStroke> Last() const = 0;
    // Before the first Next: the run split into at most parts runs of at least least strokes
    // each, that hold its strokes between them, each to be gone through on its own (on other
    // threads, say); none when the run does not split or is too short to. For canvases that
    // may draw a run in any order.
    virtual std::vector<std::unique_ptr<TStrokeRun>> Split(std::size_t /*parts*/,
                                                           std::size_t /*least*/) {
        return {};
    }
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

    // Draws a run with a solid pen of the given colour: as setting pen colour, style and
    // width, moving to From and drawing a line to To, stroke after stroke, would, and leaves
    // the canvas as that would. A canvas may instead draw the strokes in another order, or
    // leave out a stroke that its twin covers, where that gives the same pixels.
    virtual void DrawStrokes(TColor color, TStrokeRun& run) {
        for (auto strokes = run.Next(); !strokes.empty(); strokes = run.Next())
            for (const TStroke& s : strokes) {
                SetPenColor(color);
                SetPenStyle(TPenStyle::psSolid);
                SetPenWidth(s.Width);
                MoveTo(s.From.X, s.From.Y);
                LineTo(s.To.X, s.To.Y);
            }
    }

  protected:
    virtual void DrawLine(TPoint from, TPoint to) = 0;

    // The state that drawing the run stroke by stroke leaves behind.
    void FinishStrokes(TColor color, const TStroke& last) {
        SetPenColor(color);
        SetPenStyle(TPenStyle::psSolid);
        SetPenWidth(last.Width);
        PenPos = last.To;
    }
};

// Keeps the canvas state and draws nothing: for runs that never look at pixels.
class TNullCanvas final : public TCanvas {
  public:
    void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void DrawStrokes(TColor color, TStrokeRun& run) override {
        if (const auto last = run.Last())
            FinishStrokes(color, *last);
    }

  protected:
    void DrawLine(TPoint, TPoint) override {}
};

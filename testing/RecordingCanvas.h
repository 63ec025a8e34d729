#pragma once
#include "base/Bitmap.h"
#include "base/Canvas.h"

#include <cstdint>
#include <vector>

// One drawing call with the pen and brush in force when it was made.
struct TDrawCall {
    enum class TKind { Rectangle, Ellipse, Line };
    TKind Kind = TKind::Line;
    // Rectangle and ellipse: the bounding rectangle's corners; line: start and end.
    TPoint From;
    TPoint To;
    TColor PenColor = 0;
    std::int32_t PenWidth = 0;
    TPenStyle PenStyle = TPenStyle::psSolid;
    TColor BrushColor = 0;
};

// A canvas that draws nothing and keeps every call, so tests can check what was drawn in
// which order and with which pen and brush.
class TRecordingCanvas final : public TCanvas {
  public:
    std::vector<TDrawCall> Calls;

    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        Record(TDrawCall::TKind::Rectangle, {x1, y1}, {x2, y2});
    }
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        Record(TDrawCall::TKind::Ellipse, {x1, y1}, {x2, y2});
    }

    std::vector<TDrawCall> Only(TDrawCall::TKind kind) const {
        std::vector<TDrawCall> calls;
        for (const TDrawCall& c : Calls)
            if (c.Kind == kind)
                calls.push_back(c);
        return calls;
    }

  protected:
    void DrawLine(TPoint from, TPoint to) override { Record(TDrawCall::TKind::Line, from, to); }

  private:
    void Record(TDrawCall::TKind kind, TPoint from, TPoint to) {
        Calls.push_back({kind, from, to, PenColor, PenWidth, PenStyle, BrushColor});
    }
};

// A bitmap whose canvas records; counts the copies made onto it.
class TRecordingBitmap final : public TBitmap {
  public:
    TRecordingBitmap(std::int32_t width, std::int32_t height) : FWidth(width), FHeight(height) {}
    std::int32_t Width() const override { return FWidth; }
    std::int32_t Height() const override { return FHeight; }
    TCanvas& Canvas() override { return Recorder; }
    TPixels Pixels() override { return {nullptr, FWidth, FHeight, 0}; }
    void CopyFrom(TBitmap& source) override {
        ++Copies;
        CopiedFrom = &source;
    }

    TRecordingCanvas Recorder;
    int Copies = 0;
    TBitmap* CopiedFrom = nullptr;

  private:
    std::int32_t FWidth;
    std::int32_t FHeight;
};

#pragma once
#include "base/Bitmap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The 0xffRRGGBB pixel word of a colour.
constexpr std::uint32_t PixelOf(TColor c) {
    return 0xFF000000u | (std::uint32_t{RedOf(c)} << 16) | (std::uint32_t{GreenOf(c)} << 8) |
           BlueOf(c);
}

// A canvas that writes pixel words itself, by the rules in PixelRules.md. It draws only the
// rows of one band of the picture, so that bands can be drawn apart and give the same picture.
class TPixelCanvas final : public TCanvas {
  public:
    // Pen widths beyond this draw as this wide: it keeps every product within 128 bits.
    static constexpr std::int32_t MaxPenWidth = 1 << 16;
    // Ellipses with a side longer than this draw nothing, for the same reason.
    static constexpr std::int64_t MaxEllipseSide = std::int64_t{1} << 24;

    // Draws into rows top to bottom - 1 of the pixels.
    TPixelCanvas(TPixels pixels, std::int32_t top, std::int32_t bottom);
    explicit TPixelCanvas(TPixels pixels) : TPixelCanvas(pixels, 0, pixels.Height) {}

    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    // Draws stroke after stroke, leaving out those that their twin covers.
    void DrawStrokes(TColor color, TStrokeRun& run) override;
    // The same for some strokes of a run, in pixel words, leaving the canvas state alone.
    // Canvases on several threads may draw strokes of one colour into the same pixels at once:
    // strokes write each word as a relaxed atomic, and which of them sets a word last does not
    // show.
    void DrawStrokes(std::span<const TStroke> strokes, std::uint32_t pixel);
    // Whether DrawStrokes draws a stroke: false for one that its twin covers.
    static bool DrawsStroke(const TStroke& stroke);

  protected:
    void DrawLine(TPoint from, TPoint to) override;

  private:
    void Stroke(TPoint from, TPoint to, std::int32_t width, std::uint32_t pixel);
    void ThinLine(TPoint from, TPoint to, std::uint32_t pixel);
    void WideLine(TPoint from, TPoint to, std::int32_t width, std::uint32_t pixel);
    // The words of row y from left to right, both included, as far as they lie in the band.
    std::span<std::uint32_t> SpanWords(std::int64_t y, std::int64_t left, std::int64_t right) const;
    // Sets those words.
    void Span(std::int64_t y, std::int64_t left, std::int64_t right, std::uint32_t pixel);
    // The same for a stroke, which other threads may be drawing over (see DrawStrokes).
    void StrokeSpan(std::int64_t y, std::int64_t left, std::int64_t right, std::uint32_t pixel);
    const std::vector<std::int32_t>& DiscOf(std::int32_t width);

    TPixels FPixels;
    std::int32_t FTop;
    std::int32_t FBottom;
    // Per pen width drawn so far, the half-widths of the disc about a stroke's end, row by row.
    std::vector<std::vector<std::int32_t>> FDiscs;
    // The size of the last ellipse's box and each of its rows' largest |u| (see Ellipse), for
    // boxes up to this tall.
    static constexpr std::int64_t MaxKeptEllipseRows = 1024;
    std::int64_t FEllipseWidth = -1;
    std::int64_t FEllipseHeight = -1;
    std::vector<std::int64_t> FEllipseRows;
};

// A bitmap that keeps its own pixels and draws them with a TPixelCanvas.
class TPixelBitmap final : public TBitmap {
  public:
    TPixelBitmap(std::int32_t width, std::int32_t height);
    std::int32_t Width() const override { return FWidth; }
    std::int32_t Height() const override { return FHeight; }
    TCanvas& Canvas() override { return FCanvas; }
    TPixels Pixels() override { return {FData.data(), FWidth, FHeight, FWidth}; }

  private:
    std::int32_t FWidth;
    std::int32_t FHeight;
    std::vector<std::uint32_t> FData;
    TPixelCanvas FCanvas;
};

std::unique_ptr<TBitmap> MakePixelBitmap(std::int32_t width, std::int32_t height);

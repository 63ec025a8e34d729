#include "base/PixelCanvas.h"

#include "base/PlateMath.h"
#include "base/WideRoot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// Wide enough for every product the rules need (see PixelRules.md).
__extension__ using TWide = __int128;

TWide FloorDiv(TWide a, TWide b) {
    if (b < 0) {
        a = -a;
        b = -b;
    }
    // Most quotients are of 64-bit numbers, which divide far faster.
    constexpr TWide Narrow = std::numeric_limits<std::int64_t>::max();
    const bool narrow = a >= -Narrow && a <= Narrow && b <= Narrow;
    const TWide q = narrow ? static_cast<std::int64_t>(a) / static_cast<std::int64_t>(b) : a / b;
    return (q * b != a && a < 0) ? q - 1 : q;
}

TWide CeilDiv(TWide a, TWide b) {
    return -FloorDiv(-a, b);
}

// The largest r with r * r <= n: below 2^52 a double's estimate, which lies within one of the
// root, set right; beyond, the integer root.
std::int64_t ISqrt(TUWide n) {
    constexpr TUWide DoubleExact = TUWide{1} << 52;
    if (n >= DoubleExact)
        return static_cast<std::int64_t>(WideFloorRoot(n));
    return FloorRoot(static_cast<std::int64_t>(n));
}

// Narrows [lo, hi] to the r with low <= a * r + b <= high.
void Constrain(TWide a, TWide b, TWide low, TWide high, TWide& lo, TWide& hi) {
    if (a == 0) {
        if (b < low || b > high)
            hi = lo - 1;
        return;
    }
    if (a < 0) {
        a = -a;
        b = -b;
        std::tie(low, high) = std::pair(-high, -low);
    }
    lo = std::max(lo, CeilDiv(low - b, a));
    hi = std::min(hi, FloorDiv(high - b, a));
}

// A stroke lies under its twin when the twin is wider, or as wide and the one of the two that
// runs from the lower point: both cover the same pixels whichever way they run, and a wider
// stroke every pixel of a thinner one. A stroke that ends where it starts stays.
bool CoveredByTwin(const TStroke& s) {
    if (s.TwinWidth < 1 || s.From == s.To)
        return false;
    const std::int32_t own = std::clamp(s.Width, 1, TPixelCanvas::MaxPenWidth);
    const std::int32_t twin = std::min(s.TwinWidth, TPixelCanvas::MaxPenWidth);
    return twin > own || (twin == own && std::tie(s.To.Y, s.To.X) < std::tie(s.From.Y, s.From.X));
}

// Strokes write their words as relaxed atomics, a plain store on common machines: strokes of
// one colour may then be drawn by several threads at once, where overlapping ones set the same
// word to the same value. The compiler's builtin, since not every C++ library has atomic_ref.
void Put(std::uint32_t& word, std::uint32_t pixel) {
    __atomic_store_n(&word, pixel, __ATOMIC_RELAXED);
}

} // namespace

TPixelCanvas::TPixelCanvas(TPixels pixels, std::int32_t top, std::int32_t bottom)
    : FPixels(pixels), FTop(std::max(top, 0)), FBottom(std::min(bottom, pixels.Height)) {}

std::span<std::uint32_t> TPixelCanvas::SpanWords(std::int64_t y, std::int64_t left,
                                                 std::int64_t right) const {
    left = std::max<std::int64_t>(left, 0);
    right = std::min<std::int64_t>(right, FPixels.Width - 1);
    if (y < FTop || y >= FBottom || left > right)
        return {};
    return {FPixels.Row(static_cast<std::int32_t>(y)) + left,
            static_cast<std::size_t>(right - left + 1)};
}

void TPixelCanvas::Span(std::int64_t y, std::int64_t left, std::int64_t right,
                        std::uint32_t pixel) {
    const std::span<std::uint32_t> words = SpanWords(y, left, right);
    std::fill(words.begin(), words.end(), pixel);
}

void TPixelCanvas::StrokeSpan(std::int64_t y, std::int64_t left, std::int64_t right,
                              std::uint32_t pixel) {
    for (std::uint32_t& word : SpanWords(y, left, right))
        Put(word, pixel);
}

void TPixelCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    const std::uint32_t pen = PixelOf(PenColor);
    const std::uint32_t brush = PixelOf(BrushColor);
    const std::int64_t first = std::max<std::int64_t>(y1, FTop);
    const std::int64_t last = std::min<std::int64_t>(std::int64_t{y2} - 1, FBottom - 1);
    for (std::int64_t y = first; y <= last; ++y) {
        if (y == y1 || y == std::int64_t{y2} - 1) {
            Span(y, x1, std::int64_t{x2} - 1, pen);
            continue;
        }
        Span(y, x1, x1, pen);
        Span(y, std::int64_t{x1} + 1, std::int64_t{x2} - 2, brush);
        Span(y, std::int64_t{x2} - 1, std::int64_t{x2} - 1, pen);
    }
}

void TPixelCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int64_t w = std::int64_t{x2} - x1;
    const std::int64_t h = std::int64_t{y2} - y1;
    if (w < 1 || h < 1 || w > MaxEllipseSide || h > MaxEllipseSide)
        return;
    // In quarter pixels from the box's centre: a pixel lies inside when 4 u^2 B^2 + V^2 A^2 <=
    // A^2 B^2, u its centre's offset in half pixels. Inside(y) is the largest |u| in row y.
    const auto a2 = static_cast<TUWide>(2 * w + 1) * static_cast<TUWide>(2 * w + 1);
    const auto b2 = static_cast<TUWide>(2 * h + 1) * static_cast<TUWide>(2 * h + 1);
    const auto insideAt = [&](std::int64_t t) {
        const std::int64_t v = 2 * (2 * t + 1 - h);
        return ISqrt(a2 * (b2 - static_cast<TUWide>(v * v)) / (4 * b2));
    };
    // Every node is drawn in one size: the rows of the last box are kept.
    const bool kept = h <= MaxKeptEllipseRows;
    if (kept && (w != FEllipseWidth || h != FEllipseHeight)) {
        FEllipseWidth = w;
        FEllipseHeight = h;
        FEllipseRows.resize(static_cast<std::size_t>(h));
        for (std::int64_t t = 0; t < h; ++t)
            FEllipseRows[static_cast<std::size_t>(t)] = insideAt(t);
    }
    const auto inside = [&](std::int64_t y) -> std::int64_t {
        if (y < y1 || y >= y2)
            return -1;
        return kept ? FEllipseRows[static_cast<std::size_t>(y - y1)] : insideAt(y - y1);
    };
    // Pixels of a row whose |u| is at most s: u = 2 x + 1 - x1 - x2. Halves by shifts, which
    // round down.
    const std::int64_t centre = std::int64_t{x1} + x2 - 1;
    const auto leftOf = [centre](std::int64_t s) { return -((s - centre) >> 1); };
    const auto rightOf = [centre](std::int64_t s) { return (centre + s) >> 1; };
    const std::uint32_t pen = PixelOf(PenColor);
    const std::uint32_t brush = PixelOf(BrushColor);
    const std::int64_t first = std::max<std::int64_t>(y1, FTop);
    const std::int64_t last = std::min<std::int64_t>(y2, FBottom) - 1;
    std::int64_t above = inside(first - 1);
    std::int64_t here = inside(first);
    for (std::int64_t y = first; y <= last; ++y) {
        const std::int64_t below = inside(y + 1);
        // Inside pixels with all four neighbours inside are filled, the others outlined.
        const std::int64_t fill = std::min({above, below, here - 2});
        if (fill < 0 || leftOf(fill) > rightOf(fill)) {
            Span(y, leftOf(here), rightOf(here), pen);
        } else {
            Span(y, leftOf(here), leftOf(fill) - 1, pen);
            Span(y, leftOf(fill), rightOf(fill), brush);
            Span(y, rightOf(fill) + 1, rightOf(here), pen);
        }
        above = here;
        here = below;
    }
}

void TPixelCanvas::DrawLine(TPoint from, TPoint to) {
    Stroke(from, to, PenWidth, PixelOf(PenColor));
}

void TPixelCanvas::DrawStrokes(TColor color, TStrokeRun& run) {
    const std::uint32_t pixel = PixelOf(color);
    std::optional<TStroke> last;
    for (auto strokes = run.Next(); !strokes.empty(); strokes = run.Next()) {
        DrawStrokes(strokes, pixel);
        last = strokes.back();
    }
    if (last)
        FinishStrokes(color, *last);
}

void TPixelCanvas::DrawStrokes(std::span<const TStroke> strokes, std::uint32_t pixel) {
    for (const TStroke& s : strokes)
        if (DrawsStroke(s))
            Stroke(s.From, s.To, s.Width, pixel);
}

bool TPixelCanvas::DrawsStroke(const TStroke& stroke) {
    return !CoveredByTwin(stroke);
}

void TPixelCanvas::Stroke(TPoint from, TPoint to, std::int32_t width, std::uint32_t pixel) {
    if (width <= 1)
        ThinLine(from, to, pixel);
    else if (from != to)
        WideLine(from, to, std::min(width, MaxPenWidth), pixel);
}

void TPixelCanvas::ThinLine(TPoint from, TPoint to, std::uint32_t pixel) {
    // A line wholly above or below the band is left at once: bands draw every line.
    if (std::max(from.Y, to.Y) < FTop || std::min(from.Y, to.Y) >= FBottom)
        return;
    // Along the major axis a, one pixel per step; b is the minor axis.
    const bool steep =
        std::abs(std::int64_t{to.Y} - from.Y) > std::abs(std::int64_t{to.X} - from.X);
    std::int64_t a0 = steep ? from.Y : from.X;
    std::int64_t b0 = steep ? from.X : from.Y;
    std::int64_t a1 = steep ? to.Y : to.X;
    std::int64_t b1 = steep ? to.X : to.Y;
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const std::int64_t da = a1 - a0;
    const std::int64_t db = b1 - b0;
    // b(a) = floor(n(a) / (2 da)), n(a) = 2 b0 da + 2 (a - a0) db + max(db - 1, 0). The steps
    // with b inside the picture and the band are found by solving for n, then walked exactly.
    const std::int64_t denominator = std::max<std::int64_t>(2 * da, 1);
    const std::int64_t bLow = steep ? 0 : FTop;
    const std::int64_t bHigh = steep ? FPixels.Width - 1 : FBottom - 1;
    TWide first = std::max<std::int64_t>(a0, steep ? FTop : 0);
    TWide last = std::min<std::int64_t>(a1, steep ? FBottom - 1 : FPixels.Width - 1);
    const std::ptrdiff_t majorStep = steep ? FPixels.Stride : 1;
    const std::ptrdiff_t minorStep =
        std::ptrdiff_t{steep ? 1 : FPixels.Stride} * (db >= 0 ? 1 : -1);
    // The walk holds the next pixel and an error term that grows by |2 db| per step and steps
    // along the minor axis on reaching the denominator, for lines either way.
    std::uint32_t* walk = nullptr;
    std::int64_t error = 0;
    const auto startAt = [&](std::int64_t a, std::int64_t b, std::int64_t remainder) {
        walk = steep ? FPixels.Row(static_cast<std::int32_t>(a)) + b
                     : FPixels.Row(static_cast<std::int32_t>(b)) + a;
        error = db >= 0 ? remainder : denominator - 1 - remainder;
    };
    if (std::min(b0, b1) >= bLow && std::max(b0, b1) <= bHigh && first == a0) {
        // Most lines start inside: b(a0) = b0, as the added max(db - 1, 0) is below 2 da.
        startAt(a0, b0, std::max<std::int64_t>(db - 1, 0));
    } else {
        // A line from a point to itself (da = 0) is that point.
        const TWide offset =
            da == 0 ? TWide{b0}
                    : TWide{2} * b0 * da - TWide{2} * a0 * db + std::max<std::int64_t>(db - 1, 0);
        Constrain(TWide{2} * db, offset, TWide{bLow} * denominator,
                  TWide{bHigh + 1} * denominator - 1, first, last);
        if (first > last)
            return;
        const TWide n = offset + TWide{2} * db * first;
        const auto b = static_cast<std::int64_t>(FloorDiv(n, denominator));
        startAt(static_cast<std::int64_t>(first), b,
                static_cast<std::int64_t>(n - TWide{b} * denominator));
    }
    // Step i lies floor((error + i increment) / denominator) minor steps off the start.
    const std::int64_t increment = 2 * std::abs(db);
    const auto steps = static_cast<std::int64_t>(last - first);
    // Where the numerators stay small, the quotient is a multiplication by the rounded-up
    // reciprocal in fixed point, exact while numerator * denominator <= 2^FixedShift (as the
    // reciprocal's excess stays below 1 / denominator then). Each step then costs an addition
    // instead of a chain of compare and subtract that the next step waits for.
    constexpr int FixedShift = 40;
    if (steps < (std::int64_t{1} << 20) &&
        (TWide{error} + TWide{steps} * increment) * denominator <= TWide{1} << FixedShift) {
        const std::uint64_t scale =
            ((std::uint64_t{1} << FixedShift) + static_cast<std::uint64_t>(denominator) - 1) /
            static_cast<std::uint64_t>(denominator);
        auto numerator = static_cast<std::uint64_t>(error) * scale;
        const std::uint64_t step = static_cast<std::uint64_t>(increment) * scale;
        for (std::int64_t i = 0; i <= steps; ++i) {
            Put(walk[static_cast<std::ptrdiff_t>(numerator >> FixedShift) * minorStep], pixel);
            numerator += step;
            walk += majorStep;
        }
        return;
    }
    // Else without branches, as the minor steps come at random to a branch predictor: the
    // mask is all ones on a minor step (error past denominator - 1 makes the difference
    // negative). Written with masks, as compilers turn a conditional here back into a jump.
    for (std::int64_t i = steps; i >= 0; --i) {
        Put(*walk, pixel);
        error += increment;
        const std::int64_t minor = (denominator - 1 - error) >> 63;
        error -= denominator & minor;
        walk += majorStep + (minorStep & minor);
    }
}

const std::vector<std::int32_t>& TPixelCanvas::DiscOf(std::int32_t width) {
    if (FDiscs.size() <= static_cast<std::size_t>(width))
        FDiscs.resize(static_cast<std::size_t>(width) + 1);
    std::vector<std::int32_t>& disc = FDiscs[static_cast<std::size_t>(width)];
    if (!disc.empty())
        return disc;
    // Row t away from the centre row (t and -t - 1 alike): pixel centres (2 m + 1, 2 t + 1) half
    // pixels off the end point lie in the disc for m from -H - 1 to H. None lies on its border:
    // two odd squares never add up to a square.
    const std::int64_t w2 = std::int64_t{width} * width;
    for (std::int64_t t = 0; (2 * t + 1) * (2 * t + 1) + 1 <= w2; ++t) {
        const std::int64_t room = ISqrt(static_cast<TUWide>(w2 - (2 * t + 1) * (2 * t + 1)));
        disc.push_back(static_cast<std::int32_t>((room - 1) / 2));
    }
    return disc;
}

void TPixelCanvas::WideLine(TPoint from, TPoint to, std::int32_t width, std::uint32_t pixel) {
    // A line more than its width above or below the band is left at once.
    if (std::int64_t{std::max(from.Y, to.Y)} + width < FTop ||
        std::int64_t{std::min(from.Y, to.Y)} - width >= FBottom)
        return;
    const std::vector<std::int32_t>& disc = DiscOf(width);
    // In half pixels: the ends A and B, pixel centres at odd coordinates.
    const std::int64_t ax = 2 * std::int64_t{from.X};
    const std::int64_t ay = 2 * std::int64_t{from.Y};
    const std::int64_t dx = 2 * (std::int64_t{to.X} - from.X);
    const std::int64_t dy = 2 * (std::int64_t{to.Y} - from.Y);
    // Between the ends: r.d within [0, |d|^2] and r x d within [-S, S], r = P - A, S = w |d|;
    // a side's border only where the nudge up and left stays inside. (Where r.d is 0 or |d|^2
    // the end's disc holds the pixel, never on its border.)
    const TWide length2 = TWide{dx} * dx + TWide{dy} * dy;
    const TUWide side2 =
        static_cast<TUWide>(length2) * static_cast<TUWide>(width) * static_cast<TUWide>(width);
    const TWide side = ISqrt(side2);
    const bool exact = static_cast<TUWide>(side) * static_cast<TUWide>(side) == side2;
    const TWide acrossLow = exact && dx < dy ? 1 - side : -side;
    const TWide acrossHigh = exact && dy < dx ? side - 1 : side;
    const std::int64_t top = std::min(ay, ay + dy) - width;
    const std::int64_t bottom = std::max(ay, ay + dy) + width;
    const std::int64_t first =
        std::max(static_cast<std::int64_t>(CeilDiv(top - 1, 2)), std::int64_t{FTop});
    const std::int64_t last =
        std::min(static_cast<std::int64_t>(FloorDiv(bottom - 1, 2)), std::int64_t{FBottom} - 1);
    const auto discSpan = [&disc](TPoint end, std::int64_t y, std::int64_t& left,
                                  std::int64_t& right) {
        const std::int64_t k = y - end.Y;
        const auto t = static_cast<std::size_t>(k >= 0 ? k : -k - 1);
        if (t >= disc.size())
            return;
        left = std::min(left, std::int64_t{end.X} - disc[t] - 1);
        right = std::max(right, std::int64_t{end.X} + disc[t]);
    };
    for (std::int64_t y = first; y <= last; ++y) {
        std::int64_t left = std::numeric_limits<std::int64_t>::max();
        std::int64_t right = std::numeric_limits<std::int64_t>::min();
        discSpan(from, y, left, right);
        discSpan(to, y, left, right);
        const std::int64_t ry = 2 * y + 1 - ay;
        TWide lo = std::numeric_limits<std::int64_t>::min() / 4;
        TWide hi = std::numeric_limits<std::int64_t>::max() / 4;
        Constrain(dx, TWide{ry} * dy, 0, length2, lo, hi);
        Constrain(dy, -TWide{ry} * dx, acrossLow, acrossHigh, lo, hi);
        if (lo <= hi) {
            left = std::min(left, static_cast<std::int64_t>(CeilDiv(ax + lo - 1, 2)));
            right = std::max(right, static_cast<std::int64_t>(FloorDiv(ax + hi - 1, 2)));
        }
        StrokeSpan(y, left, right, pixel);
    }
}

TPixelBitmap::TPixelBitmap(std::int32_t width, std::int32_t height)
    : FWidth(std::max(width, 0)), FHeight(std::max(height, 0)),
      FData(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), PixelOf(clBlack)),
      FCanvas(TPixels{FData.data(), FWidth, FHeight, FWidth}) {}

std::unique_ptr<TBitmap> MakePixelBitmap(std::int32_t width, std::int32_t height) {
    return std::make_unique<TPixelBitmap>(width, height);
}

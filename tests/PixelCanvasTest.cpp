// The pixel canvas against the rules of base/PixelRules.md written out pixel by pixel.
#include "base/PixelCanvas.h"
#include "base/BandedPixelBitmap.h"
#include "testing/VectorRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The formulas below are evaluated exactly, and 64 bits are too few for them: with ends at the
// 32-bit limits, 2 * b0 * da alone comes close to 2^64. The keyword keeps pedantic builds quiet
// about a type outside the standard.
__extension__ typedef __int128 TWide;

constexpr std::int32_t Width = 48;
constexpr std::int32_t Height = 40;
// Background, pen and brush must stay three different colours, since Compare tells an untouched
// pixel, an outline and a filling apart by colour alone.
constexpr TColor Background = 0x202020;
constexpr TColor Pen = 0x00FFFF;
constexpr TColor Brush = 0xFF0000;

// C++ division cuts towards zero, so a quotient with a remainder and unlike signs has to go down
// by one: -7 / 2 gives -3 with remainder -1, and the result is -4. Pixels left of or above zero
// would be off by one otherwise. b must not be 0.
TWide FloorOf(TWide a, TWide b) {
    const TWide q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The one-pixel line's pixel in its column (or row), straight from the formula.
bool OnThinLine(TPoint from, TPoint to, std::int64_t x, std::int64_t y) {
    // The line is walked along its longer side, called a, with b the other coordinate. A tie walks
    // along x. The differences are taken in 64 bits because two 32-bit ends can lie almost 2^32
    // apart.
    const bool steep =
        std::abs(std::int64_t{to.Y} - from.Y) > std::abs(std::int64_t{to.X} - from.X);
    std::int64_t a0 = steep ? from.Y : from.X, b0 = steep ? from.X : from.Y;
    std::int64_t a1 = steep ? to.Y : to.X, b1 = steep ? to.X : to.Y;
    const std::int64_t a = steep ? y : x, b = steep ? x : y;
    // Putting the ends in rising order makes a line and its reverse cover the same pixels, and
    // keeps da positive for the division below.
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    // Both ends belong to the line, unlike the right and bottom edges of the boxes further down.
    if (a < a0 || a > a1)
        return false;
    // Here the longer side is 0, so both ends are the same point and the line is that one pixel.
    // Returning now also avoids dividing by a da of 0.
    if (a1 == a0)
        return b == b0;
    const std::int64_t da = a1 - a0, db = b1 - b0;
    // One pixel per step of a, rounded by a bias that depends on the slope. From (0, 0) to (4, 2),
    // da is 4 and db is 2, and a = 1, 2, 3, 4 give 5/8, 9/8, 13/8, 17/8, so b is 0, 1, 1, 2. Going
    // down to (4, -2) the bias is 0 and the fractions -4/8, -8/8, -12/8, -16/8 give -1, -1, -2,
    // -2. The bias stays below 2 * da, so the last step still lands on b1.
    return b == FloorOf(TWide{2} * b0 * da + TWide{2} * (a - a0) * db +
                            std::max<std::int64_t>(db - 1, 0),
                        TWide{2} * da);
}

// Pixel centre within w/2 of the segment, in half pixels; on the border where a nudge up and
// to the left takes it inside: the nearest point's normal points down or right, or the nudge
// runs along a side. (A centre is never on an end's circle: two odd squares never add up to a
// square.)
bool OnWideLine(TPoint from, TPoint to, std::int64_t w, std::int64_t x, std::int64_t y) {
    // A wide stroke of no length draws nothing, while OnThinLine marks one pixel for the same two
    // points.
    if (from == to)
        return false;
    // Any wider pen gives the same pixels as one of MaxPenWidth.
    w = std::min<std::int64_t>(w, TPixelCanvas::MaxPenWidth);
    // In half pixels the centre of pixel x is the odd number 2x + 1 and an end at X is the even
    // number 2X, a pixel corner. The radius w/2 becomes w, so everything stays in whole numbers.
    const TWide px = 2 * x + 1, py = 2 * y + 1;
    const TWide ax = 2 * TWide{from.X}, ay = 2 * TWide{from.Y};
    const TWide bx = 2 * TWide{to.X}, by = 2 * TWide{to.Y};
    const TWide dx = bx - ax, dy = by - ay, rx = px - ax, ry = py - ay;
    // The dot product tells which part of the stroke is nearest: 0 or less is the start, length2
    // or more the far end, anything between is the straight side. With ends near 2^28, the largest
    // size Coordinate gives, the cross product below stays near 2^60 and its square near 2^120,
    // which still fits.
    const TWide along = rx * dx + ry * dy, length2 = dx * dx + dy * dy;
    const TWide w2 = TWide{w} * w;
    // The squared distance as a fraction, and the normal's x + y, up to a positive factor.
    TWide distance2 = 0, per = 1, normal = 0;
    // Beyond an end the distance is measured to the end point itself, which makes the caps round.
    if (along <= 0) {
        distance2 = rx * rx + ry * ry;
        normal = rx + ry;
    } else if (along >= length2) {
        distance2 = (px - bx) * (px - bx) + (py - by) * (py - by);
        normal = px - bx + py - by;
    } else {
        // The distance to the side is |cross| / sqrt(length2). Squaring it and keeping length2 in
        // per avoids both root and division. The sign of cross tells the side of the line, so
        // reversing the stroke flips both cross and the direction and leaves normal as it was.
        const TWide cross = rx * dy - ry * dx;
        distance2 = cross * cross;
        per = length2;
        normal = cross > 0 ? dy - dx : dx - dy;
    }
    if (distance2 != w2 * per)
        return distance2 < w2 * per;
    // The border case for a level stroke at Y = 5 of width 3: rows 3 and 6 have centres at 7 and
    // 13, both exactly 3 from 10. Row 6 lies below, its normal is positive and it is drawn, row 3
    // is not, which leaves rows 4 to 6.
    return normal >= 0;
}

bool InEllipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::int64_t x,
               std::int64_t y) {
    const std::int64_t w = x2 - x1, h = y2 - y1;
    // The box excludes its right and bottom edges, so one with x2 <= x1 or y2 <= y1 holds no
    // pixel.
    if (x < x1 || x >= x2 || y < y1 || y >= y2)
        return false;
    // u and v are twice the distance of the pixel centre from the box centre, and the half axes
    // are w/2 + 1/4 and h/2 + 1/4. Multiplying out keeps the test whole. In a 5 by 5 box a and b
    // are 11: a corner has u and v of 4 and 4 * (16 + 16) = 128 exceeds 121, so it is left out,
    // while its neighbour with 4 * (16 + 4) = 80 is in. A 4 by 4 box keeps its corners, 72 against
    // 81.
    const TWide u = 2 * x + 1 - x1 - x2, v = 2 * y + 1 - y1 - y2;
    const TWide a = 2 * w + 1, b = 2 * h + 1;
    return 4 * u * u * b * b + 4 * v * v * a * a <= a * a * b * b;
}

// What the rules give for one pixel: the colour, or none where the call leaves it.
using TRule = std::function<std::optional<TColor>(std::int64_t x, std::int64_t y)>;

// Widths of 1, 0 and below all take the thin rule. The ends are captured by value, so the rule may
// outlive the arguments.
TRule StrokeRule(TPoint from, TPoint to, std::int32_t width) {
    return [=](std::int64_t x, std::int64_t y) -> std::optional<TColor> {
        const bool on = width <= 1 ? OnThinLine(from, to, x, y) : OnWideLine(from, to, width, x, y);
        return on ? std::optional(Pen) : std::nullopt;
    };
}

TRule EllipseRule(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return [=](std::int64_t x, std::int64_t y) -> std::optional<TColor> {
        const std::int64_t w = std::int64_t{x2} - x1, h = std::int64_t{y2} - y1;
        // An ellipse with a side above MaxEllipseSide is expected to draw nothing at all.
        if (w > TPixelCanvas::MaxEllipseSide || h > TPixelCanvas::MaxEllipseSide)
            return std::nullopt;
        const auto in = [&](std::int64_t px, std::int64_t py) {
            return InEllipse(x1, y1, x2, y2, px, py);
        };
        if (!in(x, y))
            return std::nullopt;
        // The outline is made of the inside pixels with at least one of their four edge neighbours
        // outside. In a 5 by 5 box that gives 12 pen pixels around a 3 by 3 filling; a missing
        // diagonal neighbour does not count.
        const bool inner = in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1);
        return inner ? Brush : Pen;
    };
}

TRule RectangleRule(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return [=](std::int64_t x, std::int64_t y) -> std::optional<TColor> {
        if (x < x1 || x >= x2 || y < y1 || y >= y2)
            return std::nullopt;
        // A box one or two pixels wide or high is all outline. The subtraction is done in 64 bits
        // because x2 - 1 would overflow at the lowest 32-bit value.
        const bool ring =
            x == x1 || y == y1 || x == std::int64_t{x2} - 1 || y == std::int64_t{y2} - 1;
        return ring ? Pen : Brush;
    };
}

// A picture of the test size with a band [top, bottom) to draw into.
struct TPicture {
    std::vector<std::uint32_t> Data =
        std::vector<std::uint32_t>(Width * Height, PixelOf(Background));
    // The view points into Data, so a canvas made from it must not be used after the picture is
    // gone.
    TPixels Pixels() { return {Data.data(), Width, Height, Width}; }
};

// Compares every pixel with the rule: inside the band the rule's colour or the background,
// outside it the background. Returns a description of the first difference, or "".
std::string Compare(TPicture& picture, const TRule& rule, std::int32_t top, std::int32_t bottom) {
    for (std::int32_t y = 0; y < Height; ++y)
        for (std::int32_t x = 0; x < Width; ++x) {
            // The rule is not asked outside the band, so a call that paints even one row too far
            // shows up as a difference.
            const auto expected = (y >= top && y < bottom) ? rule(x, y) : std::nullopt;
            const std::uint32_t want = PixelOf(expected.value_or(Background));
            const std::uint32_t got = picture.Data[static_cast<std::size_t>(y * Width + x)];
            if (want != got) {
                std::ostringstream text;
                text << "pixel (" << x << ", " << y << ") expected " << std::hex << want << " got "
                     << got;
                return text.str();
            }
        }
    return "";
}

// Random primitives: most near the picture, some far off it, some at the ends of the range.
class TPrimitives {
  public:
    explicit TPrimitives(std::uint32_t seed) : FRng(seed) {}

    // Eight of eleven values lie in -12..59, around the picture; the other three cases each take
    // one. Nothing goes beyond 2^28 either way, which keeps the sums in the tests and the squares
    // in OnWideLine within range.
    std::int32_t Coordinate() {
        switch (Pick(11)) {
        case 0:
            return Pick(2) == 0 ? -Pick(5000) - 50 : Pick(5000) + 50;
        case 2: // about where one-pixel lines leave their fixed-point walk
            return Pick(2) == 0 ? -Pick(1 << 19) : Pick(1 << 19);
        case 1:
            return Pick(2) == 0 ? -(1 << 28) + Pick(100) : (1 << 28) - Pick(100);
        default:
            return Pick(Width + 24) - 12;
        }
    }
    // Braces evaluate from left to right, so X is drawn before Y and a seed keeps giving the same
    // points.
    TPoint Point() { return {Coordinate(), Coordinate()}; }
    std::int32_t PenWidth() {
        // One pen in six is -1, 0 or 1 and one in six goes up to 200; the rest are 1 to 16 wide.
        switch (Pick(6)) {
        case 0:
            return Pick(3) - 1;
        case 1:
            return Pick(200) + 1;
        default:
            return Pick(16) + 1;
        }
    }
    // A nearby box of any shape, empty and one pixel wide included.
    std::int32_t Size() { return Pick(4) == 0 ? Pick(4) - 1 : Pick(40); }
    // Gives 0 to n - 1, so n must be at least 1.
    std::int32_t Pick(std::int32_t n) {
        return std::uniform_int_distribution<std::int32_t>(0, n - 1)(FRng);
    }

  private:
    std::mt19937 FRng;
};

struct TBand {
    std::int32_t Top;
    std::int32_t Bottom;
};

TBand RandomBand(TPrimitives& random) {
    if (random.Pick(2) == 0)
        return {0, Height};
    const std::int32_t top = random.Pick(Height);
    // The extra 1 lets the band reach the last row and also be empty: with top at 39 the bottom is
    // 39 or 40.
    return {top, top + random.Pick(Height - top + 1)};
}

} // namespace

TEST(PixelCanvas, StrokesFollowTheRulePixelByPixel) {
    TPrimitives random(12);
    for (int i = 0; i < 4000; ++i) {
        TPoint from = random.Point();
        // One stroke in eight has no length, which the thin and wide rules treat differently.
        TPoint to = random.Pick(8) == 0 ? from : random.Point();
        if (random.Pick(4) == 0) // short strokes, the common case in a frame
            to = {from.X + random.Pick(41) - 20, from.Y + random.Pick(41) - 20};
        const std::int32_t width = random.PenWidth();
        const TBand band = RandomBand(random);
        TPicture picture;
        TPixelCanvas canvas(picture.Pixels(), band.Top, band.Bottom);
        canvas.SetPenColor(Pen);
        canvas.SetPenWidth(width);
        canvas.MoveTo(from.X, from.Y);
        canvas.LineTo(to.X, to.Y);
        const std::string difference =
            Compare(picture, StrokeRule(from, to, width), band.Top, band.Bottom);
        // Stops at the first wrong stroke, with all that is needed to repeat it alone.
        ASSERT_EQ(difference, "") << "stroke (" << from.X << ", " << from.Y << ") to (" << to.X
                                  << ", " << to.Y << ") width " << width << " band " << band.Top
                                  << ".." << band.Bottom;
    }
}

TEST(PixelCanvas, EllipsesAndRectanglesFollowTheRulePixelByPixel) {
    TPrimitives random(34);
    for (int i = 0; i < 4000; ++i) {
        const bool far = random.Pick(10) == 0;
        const std::int32_t x1 = far ? random.Coordinate() : random.Pick(Width + 20) - 20;
        const std::int32_t y1 = far ? random.Coordinate() : random.Pick(Height + 20) - 20;
        const std::int32_t x2 =
            far && random.Pick(2) == 0 ? random.Coordinate() : x1 + random.Size();
        const std::int32_t y2 =
            far && random.Pick(2) == 0 ? random.Coordinate() : y1 + random.Size();
        const bool ellipse = random.Pick(2) == 0;
        const TBand band = RandomBand(random);
        TPicture picture;
        TPixelCanvas canvas(picture.Pixels(), band.Top, band.Bottom);
        canvas.SetPenColor(Pen);
        canvas.SetBrushColor(Brush);
        // Neither rule takes a pen width: the outline stays one pixel wide whatever is set here.
        canvas.SetPenWidth(random.PenWidth());
        // An ellipse off the picture before, of the same size or another, draws nothing and
        // must not change the next one's rows.
        const std::int32_t before = random.Pick(2) == 0 ? x2 - x1 : random.Size();
        canvas.Ellipse(-(1 << 20), -(1 << 20), -(1 << 20) + before, -(1 << 20) + y2 - y1);
        if (ellipse)
            canvas.Ellipse(x1, y1, x2, y2);
        else
            canvas.Rectangle(x1, y1, x2, y2);
        const TRule rule = ellipse ? EllipseRule(x1, y1, x2, y2) : RectangleRule(x1, y1, x2, y2);
        const std::string difference = Compare(picture, rule, band.Top, band.Bottom);
        ASSERT_EQ(difference, "") << (ellipse ? "ellipse (" : "rectangle (") << x1 << ", " << y1
                                  << ", " << x2 << ", " << y2 << ") band " << band.Top << ".."
                                  << band.Bottom;
    }
}

TEST(PixelCanvas, RunOfStrokesDrawsAsStrokeByStrokeWithTwinsLeftOut) {
    TPrimitives random(56);
    for (int i = 0; i < 300; ++i) {
        std::vector<TStroke> strokes;
        for (int k = 0; k < 12; ++k) {
            const TPoint from = random.Pick(6) == 0
                                    ? random.Point()
                                    : TPoint{random.Pick(60) - 6, random.Pick(50) - 5};
            const TPoint to = random.Pick(8) == 0 ? from
                                                  : TPoint{from.X + random.Pick(31) - 15,
                                                           from.Y + random.Pick(31) - 15};
            const std::int32_t width = random.PenWidth();
            const std::int32_t twinWidth = random.Pick(3) == 0 ? 0 : random.PenWidth();
            strokes.push_back({from, to, width, twinWidth});
            // The twin is the same line drawn backwards, and each of the two carries the other's
            // width in its last field.
            if (twinWidth > 0)
                strokes.push_back({to, from, twinWidth, width});
        }
        // Twins end up apart and in either order. One colour is used throughout, so the order
        // cannot change the picture.
        std::shuffle(strokes.begin(), strokes.end(), std::mt19937(static_cast<std::uint32_t>(i)));
        TPicture batched;
        TPicture single;
        TPixelCanvas batchedCanvas(batched.Pixels());
        TPixelCanvas singleCanvas(single.Pixels());
        TVectorRun run(strokes);
        batchedCanvas.DrawStrokes(Pen, run);
        for (const TStroke& s : strokes) {
            singleCanvas.SetPenColor(Pen);
            singleCanvas.SetPenWidth(s.Width);
            singleCanvas.MoveTo(s.From.X, s.From.Y);
            singleCanvas.LineTo(s.To.X, s.To.Y);
        }
        ASSERT_TRUE(batched.Data == single.Data) << "run " << i;
        // The pen must end as the last stroke of the run leaves it, whether that stroke was drawn
        // or left out as a twin.
        EXPECT_EQ(batchedCanvas.PenWidth, strokes.back().Width);
        EXPECT_EQ(batchedCanvas.PenPos, strokes.back().To);
    }
}

// Lines whose ends lie at the ends of the coordinate range still give the row or column they
// cross, and draw nothing where they pass by.
TEST(PixelCanvas, LinesAcrossTheWholeCoordinateRange) {
    constexpr std::int32_t Low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t High = std::numeric_limits<std::int32_t>::max();
    struct TCase {
        TPoint From;
        TPoint To;
        std::int32_t Width;
        std::int32_t Left, Top, Right, Bottom; // the rectangle expected, right and bottom excluded
    };
    // The expected boxes are worked out by hand. Width 4 around column 7 covers columns 5 to 8. In
    // the last two cases the box is empty: a pen of the greatest width at the left limit does not
    // reach the picture, and on the falling diagonal x + y is Low + High = -1, which just misses
    // pixel (0, 0).
    const TCase cases[] = {
        {{Low, 5}, {High, 5}, 1, 0, 5, Width, 6},
        {{High, 5}, {Low, 5}, 3, 0, 4, Width, 7},
        {{7, Low}, {7, High}, 4, 5, 0, 9, Height},
        {{7, High}, {7, Low}, High, 0, 0, Width, Height},
        {{Low, Low}, {Low, High}, High, 0, 0, 0, 0},
        {{Low, High}, {High, Low}, 1, 0, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        TPicture picture;
        TPixelCanvas canvas(picture.Pixels());
        canvas.SetPenColor(Pen);
        canvas.SetPenWidth(c.Width);
        canvas.MoveTo(c.From.X, c.From.Y);
        canvas.LineTo(c.To.X, c.To.Y);
        const TRule rule = [&c](std::int64_t x, std::int64_t y) -> std::optional<TColor> {
            const bool in = x >= c.Left && x < c.Right && y >= c.Top && y < c.Bottom;
            return in ? std::optional(Pen) : std::nullopt;
        };
        EXPECT_EQ(Compare(picture, rule, 0, Height), "")
            << "(" << c.From.X << ", " << c.From.Y << ") to (" << c.To.X << ", " << c.To.Y
            << ") width " << c.Width;
    }
    // The long diagonal through the corner: one pixel per row.
    TPicture picture;
    TPixelCanvas canvas(picture.Pixels());
    canvas.SetPenColor(Pen);
    // No width is set, so a new canvas has to start with a pen that draws one-pixel lines. Both
    // sides are equally long here, which puts the line exactly on x == y.
    canvas.MoveTo(Low, Low);
    canvas.LineTo(High, High);
    const TRule diagonal = [](std::int64_t x, std::int64_t y) -> std::optional<TColor> {
        return x == y ? std::optional(Pen) : std::nullopt;
    };
    EXPECT_EQ(Compare(picture, diagonal, 0, Height), "");
}

// Calls of every kind, with the picture read in between and rectangles over the whole of it,
// drawn by bands on 2 and 3 threads give the picture and leave the canvas state of one canvas.
TEST(PixelCanvas, BandsOnEveryThreadCountDrawThePictureOfOneCanvas) {
    for (const std::int32_t threads : {2, 3}) {
        const auto pool = std::make_shared<TThreadPool>(threads);
        TPrimitives random(78);
        for (int i = 0; i < 40; ++i) {
            TPicture expected;
            TPixelCanvas one(expected.Pixels());
            TBandedPixelBitmap banded(Width, Height, pool);
            // Both pictures must start from the same background. The flat copy, like the
            // comparisons below, relies on rows lying Width pixels apart.
            std::copy(expected.Data.begin(), expected.Data.end(), banded.Pixels().Data);
            for (int k = 0; k < 30; ++k) {
                const auto color = static_cast<TColor>(random.Pick(1 << 24));
                const std::int32_t width = random.PenWidth();
                const TPoint a{random.Pick(Width + 20) - 10, random.Pick(Height + 20) - 10};
                const TPoint b = random.Pick(5) == 0 ? random.Point()
                                                     : TPoint{a.X + random.Pick(30) - 10,
                                                              a.Y + random.Pick(30) - 10};
                const std::int32_t kind = random.Pick(7);
                // With a margin of 1 the outline's left and right sides fall outside the picture;
                // with 0 they are visible.
                const std::int32_t margin = random.Pick(2);
                // A long run of crossing strokes, which the threads share out.
                std::vector<TStroke> crossing;
                // Other kinds leave the list empty and draw no random numbers for it. All random
                // values are taken before the loop over the canvases, so both get the same calls.
                for (int n = 0; kind == 6 && n < 300; ++n)
                    crossing.push_back({random.Point(), random.Point(), random.PenWidth(), 0});
                for (TCanvas* canvas : {static_cast<TCanvas*>(&one), &banded.Canvas()}) {
                    canvas->SetPenColor(color);
                    // The complement never equals the colour itself, so outline and filling can be
                    // told apart.
                    canvas->SetBrushColor(color ^ 0xFFFFFFu);
                    canvas->SetPenWidth(width);
                    // Kinds 4 and 5 fall to the last branch. Kind 3 starts from wherever the
                    // earlier calls left the pen, so a wrong pen position spoils later pictures as
                    // well.
                    if (kind == 0)
                        canvas->Rectangle(a.X, a.Y, b.X, b.Y);
                    else if (kind == 1)
                        canvas->Ellipse(a.X, a.Y, b.X, b.Y);
                    else if (kind == 2)
                        canvas->Rectangle(-margin, 0, Width + margin, Height);
                    else if (kind == 3)
                        canvas->LineTo(a.X, a.Y);
                    else if (kind == 6) {
                        TVectorRun run(crossing);
                        canvas->DrawStrokes(color, run);
                    } else {
                        // A stroke, its way back one pixel wider, and a single point, which leaves
                        // the pen at a with width 1.
                        const std::vector<TStroke> strokes = {
                            {a, b, width, 0}, {b, a, width + 1, width}, {a, a, 1, 0}};
                        TVectorRun run(strokes);
                        canvas->DrawStrokes(color, run);
                    }
                }
                // Reading midway has to show all calls so far and must not disturb those that
                // follow.
                if (random.Pick(10) == 0) {
                    ASSERT_TRUE(std::equal(expected.Data.begin(), expected.Data.end(),
                                           banded.Pixels().Data))
                        << threads << " threads, sequence " << i << " call " << k;
                }
            }
            ASSERT_TRUE(
                std::equal(expected.Data.begin(), expected.Data.end(), banded.Pixels().Data))
                << threads << " threads, sequence " << i;
            const TCanvas& state = banded.Canvas();
            EXPECT_EQ(state.PenPos, one.PenPos);
            EXPECT_EQ(state.PenWidth, one.PenWidth);
            EXPECT_EQ(state.PenColor, one.PenColor);
            EXPECT_EQ(state.BrushColor, one.BrushColor);
        }
    }
}

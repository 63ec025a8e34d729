/*
 * Checks what drawing does to a node and to the canvas, and how the sparse-looking list of
 * markings behaves when it is resized, read and decayed. A node is drawn with the colour it
 * already has, and the colour for its role is stored for the next drawing, so the tests draw
 * repeatedly and compare each recorded ellipse. The canvas records calls instead of painting,
 * which makes position, fill and pen comparable.
 */
#include "base/Extended.h"
#include "nodes/BaseShape.h"
#include "nodes/Marks.h"
#include "testing/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TKind = TDrawCall::TKind;

// A node as AddNode leaves it: position, radius 3, role 0, colour still the initial black.
TAgent NewNode(std::int32_t x, std::int32_t y) {
    TAgent node;
    node.SetFX(x);
    node.SetFY(y);
    node.SetFRadius(3);
    node.SetFRole(0);
    return node;
}

// Draws through the base class, as the node pass does.
TDrawCall DrawOnce(TBaseShape& node) {
    TRecordingCanvas canvas;
    // Width 7 and yellow are values the node must replace; ExpectEllipse demands width 1 and
    // green.
    canvas.SetPenWidth(7);
    canvas.SetPenColor(clYellow);
    node.Draw(canvas);
    EXPECT_EQ(canvas.Calls.size(), 1u);
    // An ASSERT macro cannot be used in a function that returns a value, so an empty recording is
    // reported above and answered with a default call instead of reading past the end.
    return canvas.Calls.empty() ? TDrawCall{} : canvas.Calls.back();
}

void ExpectEllipse(const TDrawCall& call, std::int32_t x, std::int32_t y, std::int32_t radius,
                   TColor fill) {
    EXPECT_EQ(call.Kind, TKind::Ellipse);
    // The ellipse is given by its bounding box: radius 3 around (100, 200) spans (97, 197) to
    // (103, 203).
    EXPECT_EQ(call.From, (TPoint{x - radius, y - radius})) << "top-left for radius " << radius;
    EXPECT_EQ(call.To, (TPoint{x + radius, y + radius})) << "bottom-right for radius " << radius;
    EXPECT_EQ(call.BrushColor, fill) << std::hex << "fill 0x" << call.BrushColor;
    EXPECT_EQ(call.PenColor, clGreen);
    EXPECT_EQ(call.PenWidth, 1);
    EXPECT_EQ(call.PenStyle, TPenStyle::psSolid);
}

TEST(NodeRecordTest, NewNodeHasEveryFieldZeroOrEmpty) {
    const TAgent node;
    EXPECT_EQ(node.FCostTotal, 0);
    EXPECT_EQ(node.FCostSoFar, 0);
    EXPECT_EQ(node.FCostToGoal, 0);
    EXPECT_TRUE(node.FParent.Empty());
    EXPECT_FALSE(node.FClosed);
    EXPECT_TRUE(node.FNeighbours.empty());
    EXPECT_EQ(node.FMarks.Length(), 0);
    EXPECT_EQ(node.FX, 0);
    EXPECT_EQ(node.FY, 0);
    EXPECT_EQ(node.FRadius, 0);
    EXPECT_EQ(node.FVelX, 0.0);
    EXPECT_EQ(node.FVelY, 0.0);
    EXPECT_EQ(node.FColor, clBlack);
    EXPECT_EQ(node.FRole, 0);
    EXPECT_EQ(node.FAttachDist, 0);
    EXPECT_EQ(node.FRepelDist, 0);
    EXPECT_EQ(node.FNearestDist, 0.0);
    EXPECT_TRUE(node.FNearIdx.empty());
}

TEST(NodeDrawTest, FirstDrawingIsBlackInsideGreenAtRadiusThree) {
    TAgent node = NewNode(100, 200);
    ExpectEllipse(DrawOnce(node), 100, 200, 3, clBlack);
    // Drawing filled the ellipse with the old black first and stored red for role 0 only
    // afterwards.
    EXPECT_EQ(node.FColor, clRed);
    EXPECT_EQ(node.FRadius, 3);
}

TEST(NodeDrawTest, SecondDrawingWithTheSameRoleIsFilledWithItsColour) {
    TAgent node = NewNode(100, 200);
    DrawOnce(node);
    ExpectEllipse(DrawOnce(node), 100, 200, 3, clRed);
}

TEST(NodeDrawTest, FillLagsOneDrawingBehindANewRoleWhileTheRadiusFollowsAtOnce) {
    struct Case {
        std::int32_t Role;
        TColor RoleColour;
    };
    for (const Case c : {Case{1, clBlue}, Case{2, clLime}}) {
        TAgent node = NewNode(40, 50);
        DrawOnce(node);
        // For role 1 the next two drawings have radius 5, the first still red and the second blue.
        // The radius is thus set before the ellipse is drawn and the colour after it.
        node.SetFRole(c.Role);
        SCOPED_TRACE(testing::Message() << "role " << c.Role);
        ExpectEllipse(DrawOnce(node), 40, 50, 5, clRed);
        ExpectEllipse(DrawOnce(node), 40, 50, 5, c.RoleColour);
        // Back to an ordinary node: radius 3 at once, the role's colour one more time.
        node.SetFRole(0);
        ExpectEllipse(DrawOnce(node), 40, 50, 3, c.RoleColour);
        ExpectEllipse(DrawOnce(node), 40, 50, 3, clRed);
    }
}

TEST(NodeDrawTest, UnknownRoleKeepsColourAndRadius) {
    TAgent node = NewNode(10, 20);
    // Role 7 has no colour or radius of its own, so the values set by hand survive the drawing and
    // even the first ellipse is maroon.
    node.SetFRole(7);
    node.SetFColor(clMaroon);
    node.SetFRadius(9);
    ExpectEllipse(DrawOnce(node), 10, 20, 9, clMaroon);
    EXPECT_EQ(node.FColor, clMaroon);
    EXPECT_EQ(node.FRadius, 9);
}

TEST(NodeDrawTest, BaseShapeDrawOnlySetsBrushAndPenWidth) {
    TRecordingCanvas canvas;
    canvas.SetPenWidth(9);
    canvas.SetPenColor(clYellow);
    TBaseShape shape;
    shape.SetFColor(clBlue);
    shape.Draw(canvas);
    EXPECT_TRUE(canvas.Calls.empty());
    EXPECT_EQ(canvas.BrushColor, clBlue);
    EXPECT_EQ(canvas.PenWidth, 1);
    // The base class leaves the pen colour alone, so the green outline comes from the node's own
    // drawing.
    EXPECT_EQ(canvas.PenColor, clYellow);
}

TEST(NodeDistanceTest, DistanceToRoundsHalfToEven) {
    TAgent node = NewNode(100, 100);
    EXPECT_EQ(node.DistanceTo(100, 100), 0);
    EXPECT_EQ(node.DistanceTo(103, 104), 5);
    EXPECT_EQ(node.DistanceTo(101, 101), 1);
    // The root of 4 + 9 is about 3.61 and rounds up to 4, while the root of 2 above is about 1.41
    // and rounds down to 1.
    EXPECT_EQ(node.DistanceTo(102, 103), 4);
    EXPECT_EQ(node.DistanceTo(97, 96), 5);
}

TEST(NodeSettersTest, FNearIdxSetterWritesOnePosition) {
    TAgent node;
    node.FNearIdx = {4, 5, 6};
    node.SetFNearIdx(1, 9);
    EXPECT_EQ(node.FNearIdx, (std::vector<std::int32_t>{4, 9, 6}));
}

TEST(MarksTest, SetLengthKeepsEntriesBelowItAndDropsTheRest) {
    TMarks marks;
    marks.SetLength(5);
    EXPECT_EQ(marks.Length(), 5);
    for (std::int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(marks.Get(i), 0.0) << "new entry " << i;
    marks.Set(1, 2.5);
    marks.Set(4, -0.05);
    marks.SetLength(8);
    EXPECT_EQ(marks.Get(1), 2.5);
    EXPECT_EQ(marks.Get(4), -0.05);
    EXPECT_EQ(marks.Get(7), 0.0);
    // Shrinking to 3 has to discard entry 4 for good; otherwise -0.05 would reappear when the list
    // grows again.
    marks.SetLength(3);
    EXPECT_EQ(marks.Length(), 3);
    EXPECT_EQ(marks.Get(1), 2.5);
    marks.SetLength(8);
    EXPECT_EQ(marks.Get(4), 0.0) << "an entry dropped by shrinking comes back as 0.0";
}

TEST(MarksTest, EntriesListsWhatIsNotZeroInIndexOrder) {
    TMarks marks;
    marks.SetLength(10);
    marks.Set(7, 1.0);
    marks.Set(2, -0.5);
    marks.Set(5, 0.3);
    // Setting an entry back to 0.0 takes it out of the listing, so only 2 and 7 remain, sorted
    // although 7 was written first.
    marks.Set(5, 0.0);
    const std::vector<TMarks::TEntry> expected = {{2, -0.5}, {7, 1.0}};
    EXPECT_EQ(marks.Entries(), expected);
}

TEST(MarksTest, DecayLowersOnlyPositiveEntriesBelowTheCount) {
    TMarks marks;
    marks.SetLength(6);
    marks.Set(0, 1.0);
    marks.Set(1, -0.05);
    marks.Set(3, 0.005);
    marks.Set(5, 2.0);
    const TExtended hundredth = TExtended(1) / TExtended(100);
    // The count of 5 covers indices 0 to 4, which leaves entry 5 just outside.
    marks.Decay(5, hundredth);
    // 1 less 1/100 in extended precision, as a double.
    EXPECT_EQ(marks.Get(0), 0x1.fae147ae147aep-1);
    EXPECT_EQ(marks.Get(1), -0.05) << "a marking below zero stays";
    EXPECT_EQ(marks.Get(2), 0.0) << "a marking of 0.0 stays";
    EXPECT_NEAR(marks.Get(3), -0.005, 1e-12);
    EXPECT_EQ(marks.Get(5), 2.0) << "an entry at or beyond the count is not decayed";
    // The first decay took 0.005 to -0.005. A second one must not lower it further, since only
    // values above zero are decayed.
    const double once = marks.Get(3);
    marks.Decay(5, hundredth);
    EXPECT_EQ(marks.Get(3), once) << "once below zero the marking stays";
}

TEST(MarksTest, DecayToExactlyZeroStopsThere) {
    TMarks marks;
    marks.SetLength(2);
    marks.Set(1, 0.5);
    // Both 0.5 and 0.25 are exact in binary, so the second decay reaches exactly 0.0 and the other
    // eight must leave it there.
    for (int i = 0; i < 10; ++i)
        marks.Decay(2, TExtended(0.25));
    EXPECT_EQ(marks.Get(1), 0.0);
}

} // namespace

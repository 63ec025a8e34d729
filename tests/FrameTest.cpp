/*
 * Checks a plate's frame from its parts upward: the motion step alone, then the idle handler that
 * decides whether a frame runs, then whole frames with search, drawing and random draws. The
 * motion tests place nodes with chosen velocities and call MotionStep directly, so no steering
 * changes them first. Drawing is checked by putting recording bitmaps into the plate before the
 * frame and reading their calls afterwards. Random draws are checked through the generator's seed,
 * noted or copied beforehand, and whole states are compared as the text DumpPlate returns.
 */
#include "base/BandedPixelBitmap.h"
#include "plate/FrameFigures.h"
#include "plate/FrameStep.h"
#include "plate/PlateDump.h"
#include "testing/PlateTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TKind = TDrawCall::TKind;

// Later tests build on these defaults: the bounds 2, 6, 765 and 446 are where nodes wrap, and 90
// and 20 are the attach and repel distances new nodes take. The seed starts at 0, so two plates
// given the same input create the same nodes.
TEST(PlateCreationTest, BoundsLabelsAndControlsAtStart) {
    const TPlate plate;
    EXPECT_EQ(plate.Bounds.PlateLeft, 2);
    EXPECT_EQ(plate.Bounds.PlateTop, 6);
    EXPECT_EQ(plate.Bounds.PlateRight, 765);
    EXPECT_EQ(plate.Bounds.PlateBottom, 446);
    EXPECT_EQ(plate.SliderLabel(TSlider::SB_MouseRad).Caption, "0");
    EXPECT_EQ(plate.SliderLabel(TSlider::ScrollBar_DistRot).Caption, "90");
    EXPECT_EQ(plate.SliderLabel(TSlider::SB_RepelDistRot).Caption, "20");
    EXPECT_EQ(plate.SliderLabel(TSlider::Sb_Mark).Caption, "3");
    EXPECT_EQ(plate.SliderLabel(TSlider::Sb_Decrease).Caption, "1");
    EXPECT_EQ(plate.Lbl_AnzKn.Caption, "0000");
    EXPECT_EQ(plate.Lbl_Pfad.Caption, "kein Pfad möglich!");
    EXPECT_EQ(plate.Lbl_Pfad.FontColor, clRed);
    EXPECT_EQ(plate.WindowColor, cl3DDkShadow);
    EXPECT_EQ(plate.Paused, 0);
    EXPECT_EQ(plate.Mouse.FieldSign, 1);
    EXPECT_EQ(plate.FNodes.Count(), 0);
    EXPECT_EQ(plate.Pictures.BackBuffer->Width(), 770);
    EXPECT_EQ(plate.Pictures.BackBuffer->Height(), 451);
    EXPECT_EQ(plate.Rng.RandSeed, 0u);
}

// One node, moved by the motion step alone.
class MotionStepTest : public ::testing::Test {
  protected:
    // Tests keep the returned reference while they place further nodes, so a node must stay at its
    // address as the plate grows.
    TAgent& Node(std::int32_t x, std::int32_t y, double vx = 0.0, double vy = 0.0) {
        TAgent& n = PlaceNode(Plate, x, y);
        n.SetFVelX(vx);
        n.SetFVelY(vy);
        return n;
    }
    // ASSERT_TRUE needs a void function and leaves only this helper: after a refused radius the
    // pointer is not moved, but the calling test still runs on.
    void Field(std::int32_t radius, std::int32_t mouseX, std::int32_t mouseY) {
        ASSERT_TRUE(Plate.MoveSlider(TSlider::SB_MouseRad, radius));
        Plate.ImagePaintMouseMove(mouseX, mouseY);
    }
    TPlate Plate;
};

// The velocity is offset / 10 with halves going to the even number: 15 gives 1.5 and so 2, 25
// gives 2.5 and also 2, 105 gives 10.5 and so 10. Offsets up to 5 give 0, so a node that close to
// the pointer along an axis stands still on it.
TEST_F(MotionStepTest, FieldVelocityIsATenthOfTheOffsetRoundedHalfToEven) {
    struct Case {
        std::int32_t Offset;
        double Velocity;
    };
    const Case cases[] = {{5, 0.0},      {15, 2.0},   {25, 2.0},   {-15, -2.0}, {35, 4.0},
                          {-25, -2.0},   {-5, 0.0},   {14, 1.0},   {16, 2.0},   {-36, -4.0},
                          {105, 10.0},   {115, 12.0}, {125, 12.0}, {195, 20.0}, {-185, -18.0},
                          {-105, -10.0}, {199, 20.0}};
    // A plate starts with field sign 1, which pushes nodes away; one click on Button2 makes it -1,
    // which pulls them. Each case gets a new plate, so neither sign nor velocity carries over.
    for (const std::int32_t sign : {1, -1}) {
        for (const Case& c : cases) {
            TPlate plate;
            if (sign < 0)
                plate.Button2MouseUp(TMouseButton::mbLeft);
            // The largest offset, 199, is still inside a radius of 200, and each node lies within
            // the bounds, so neither the radius nor wrapping disturbs the figures.
            ASSERT_TRUE(plate.MoveSlider(TSlider::SB_MouseRad, 200));
            plate.ImagePaintMouseMove(300, 200);
            TAgent& across = PlaceNode(plate, 300 + c.Offset, 200);
            TAgent& down = PlaceNode(plate, 300, 200 + c.Offset);
            // Each node gets a speed across its offset, where the field's own part is 0. If the
            // field added to the old velocity instead of replacing it, this 1.0 would survive.
            across.SetFVelY(1.0);
            down.SetFVelX(1.0);
            MotionStep(plate);
            SCOPED_TRACE(testing::Message() << "offset " << c.Offset << ", sign " << sign);
            EXPECT_EQ(across.FVelX, sign * c.Velocity);
            EXPECT_EQ(across.FVelY, 0.0) << "the field replaces both components";
            EXPECT_EQ(down.FVelY, sign * c.Velocity);
            EXPECT_EQ(down.FVelX, 0.0);
            // The new velocity already moves the node in the same step: offset 15 goes from 315 to
            // 317 when pushed and to 313 when pulled.
            EXPECT_EQ(across.FX, 300 + c.Offset + static_cast<std::int32_t>(sign * c.Velocity));
        }
    }
}

// The node sits right under the pointer, yet distance 0 is not less than radius 0. It moves by its
// own velocity, rounded half to even: 1.5 becomes 2 and -2.5 becomes -2, giving 102 and 98.
TEST_F(MotionStepTest, RadiusZeroNeverActs) {
    TAgent& n = Node(100, 100, 1.5, -2.5);
    Plate.ImagePaintMouseMove(100, 100);
    MotionStep(Plate);
    EXPECT_EQ(n.FVelX, 1.5);
    EXPECT_EQ(n.FVelY, -2.5);
    EXPECT_EQ(n.FX, 102);
    EXPECT_EQ(n.FY, 98);
}

// Acting on a node at distance 0 means stopping it, since its offset of 0 gives velocity 0. The
// neighbour at distance 1 is not below the radius and moves on from 101 to 104.
TEST_F(MotionStepTest, RadiusOneActsOnlyAtDistanceZero) {
    TAgent& on = Node(100, 100, 3.0, 3.0);
    TAgent& next = Node(101, 100, 3.0, 3.0);
    Field(1, 100, 100);
    MotionStep(Plate);
    EXPECT_EQ(on.FVelX, 0.0);
    EXPECT_EQ(on.FVelY, 0.0);
    EXPECT_EQ(on.FX, 100);
    EXPECT_EQ(next.FVelX, 3.0);
    EXPECT_EQ(next.FX, 104);
}

// The distance is rounded before it is compared, and it must be less than the radius. The inner
// node's offset of 29 and 40 gives the velocities 2.9, rounded to 3, and 4.
TEST_F(MotionStepTest, DistanceEqualToTheRadiusIsOutside) {
    TAgent& at = Node(330, 240, 1.0, 1.0);     // 50 from the pointer
    TAgent& inside = Node(329, 240, 1.0, 1.0); // 49.2 rounds to 49
    Field(50, 300, 200);
    MotionStep(Plate);
    EXPECT_EQ(at.FVelX, 1.0);
    EXPECT_EQ(at.FVelY, 1.0);
    EXPECT_EQ(inside.FVelX, 3.0);
    EXPECT_EQ(inside.FVelY, 4.0);
}

// The offsets 20, 22 and 24 are inside the radius of 25 and each gives velocity 2. At 326 the
// offset is 26, the field lets go, and the last three of the six steps carry the node on by 2 each
// to 332.
TEST_F(MotionStepTest, PushedNodeKeepsItsVelocityAfterLeavingTheField) {
    TAgent& n = Node(320, 200);
    Field(25, 300, 200);
    MotionStep(Plate);
    EXPECT_EQ(n.FX, 322);
    for (int i = 0; i < 5; ++i)
        MotionStep(Plate);
    EXPECT_EQ(n.FVelX, 2.0);
    EXPECT_EQ(n.FX, 332);
}

// The pull weakens with the offset: 80 gives -8, 6 still gives -1, and 5 gives -0.5, which rounds
// to 0. Each axis therefore stops by itself at 5 or less without swinging past the pointer.
TEST_F(MotionStepTest, PullingClosesInUntilWithinFivePixels) {
    TAgent& n = Node(380, 260);
    Field(200, 300, 200);
    Plate.Button2MouseUp(TMouseButton::mbRight);
    for (int i = 0; i < 100; ++i)
        MotionStep(Plate);
    EXPECT_LE(std::abs(n.FX - 300), 5);
    EXPECT_LE(std::abs(n.FY - 200), 5);
    EXPECT_EQ(n.FVelX, 0.0);
    EXPECT_EQ(n.FVelY, 0.0);
}

// A node outside the bounds is first set on the opposite bound, whatever its distance beyond, and
// then moved; the moved position is not checked again. So x = 1 with velocity -2 goes to 765 and
// then 763, while x = 2 with velocity -1 ends at 1, outside.
TEST_F(MotionStepTest, WrapsBeforeMoving) {
    struct Case {
        std::int32_t X, Y;
        double VX, VY;
        std::int32_t EndX, EndY;
    };
    // The last two rows show that the velocity is rounded before it is added: 0 wraps to 765, and
    // 0.5 rounds to 0, leaving 765, where rounding the sum 765.5 half to even would give 766.
    const Case cases[] = {{1, 100, -2.0, 0.0, 763, 100},  {764, 100, 3.0, 0.0, 767, 100},
                          {765, 100, 0.0, 0.0, 765, 100}, {766, 100, 0.0, 0.0, 2, 100},
                          {2, 100, -1.0, 0.0, 1, 100},    {0, 100, 0.0, 0.0, 765, 100},
                          {100, 450, 0.0, 0.0, 100, 6},   {100, 5, 0.0, -1.0, 100, 445},
                          {100, 446, 0.0, 1.0, 100, 447}, {100, 6, 0.0, 0.0, 100, 6},
                          {0, 0, 0.5, 1.5, 765, 448},     {769, 450, -2.5, 2.5, 0, 8}};
    for (const Case& c : cases) {
        TPlate plate;
        TAgent& n = PlaceNode(plate, c.X, c.Y);
        n.SetFVelX(c.VX);
        n.SetFVelY(c.VY);
        MotionStep(plate);
        EXPECT_EQ(n.FX, c.EndX) << "from (" << c.X << "," << c.Y << ")";
        EXPECT_EQ(n.FY, c.EndY) << "from (" << c.X << "," << c.Y << ")";
    }
}

// The first step leaves the node at 767, beyond 765. The second sets it to 2 and adds 3, so it
// ends at 5 with its velocity unchanged.
TEST_F(MotionStepTest, NodePastTheBoundWrapsInTheNextFrame) {
    TAgent& n = Node(764, 100, 3.0, 0.0);
    MotionStep(Plate);
    EXPECT_EQ(n.FX, 767);
    MotionStep(Plate);
    EXPECT_EQ(n.FX, 5);
    EXPECT_EQ(n.FVelX, 3.0);
}

// The field covers all five nodes, so the branch that sets velocities is tested too. A draw here
// would shift the random numbers that steering and the choice of endpoints take later in a frame.
TEST_F(MotionStepTest, DrawsNoRandomNumbers) {
    for (int i = 0; i < 5; ++i)
        Node(100 + 10 * i, 100, 1.0, 1.0);
    Field(100, 110, 100);
    const std::uint32_t seed = Plate.Rng.RandSeed;
    MotionStep(Plate);
    EXPECT_EQ(Plate.Rng.RandSeed, seed);
}

// The frame before the pause gives the plate a state a further frame would change. The recorders
// come in after it, so whatever they hold could only come from the paused call.
TEST(IdleTest, PausedRunsNoFrameAndLeavesDoneTrue) {
    TPlate plate;
    plate.Button_CreateClick("20");
    bool done = true;
    plate.ApplicationEvents1Idle(done);
    plate.ButtonPauseClick();
    const std::string before = DumpPlate(plate);
    TRecordingBitmap& back = RecordBackBuffer(plate);
    TRecordingBitmap& image = RecordImage(plate);
    int invalidations = 0;
    plate.Hooks.OnInvalidate = [&invalidations] { ++invalidations; };
    done = true;
    plate.ApplicationEvents1Idle(done);
    EXPECT_TRUE(done);
    EXPECT_EQ(DumpPlate(plate), before);
    EXPECT_TRUE(back.Recorder.Calls.empty());
    EXPECT_EQ(image.Copies, 0);
    EXPECT_EQ(invalidations, 0);
}

// The idle handler sets done to false to be called again while frames run. A frame draws into the
// back buffer, copies that to the image once and then asks for one repaint.
TEST(IdleTest, RunningFrameClearsDoneAndPresentsTheBackBuffer) {
    TPlate plate;
    TRecordingBitmap& back = RecordBackBuffer(plate);
    TRecordingBitmap& image = RecordImage(plate);
    int invalidations = 0;
    plate.Hooks.OnInvalidate = [&invalidations] { ++invalidations; };
    bool done = true;
    plate.ApplicationEvents1Idle(done);
    EXPECT_FALSE(done);
    EXPECT_EQ(image.Copies, 1);
    EXPECT_EQ(image.CopiedFrom, &back);
    EXPECT_EQ(invalidations, 1);
    // No nodes: the plate is cleared and the label reports no route.
    ASSERT_EQ(back.Recorder.Calls.size(), 1u);
    const TDrawCall& clear = back.Recorder.Calls[0];
    EXPECT_EQ(clear.Kind, TKind::Rectangle);
    EXPECT_EQ(clear.From, (TPoint{0, 0}));
    EXPECT_EQ(clear.To, (TPoint{770, 451}));
    EXPECT_EQ(clear.BrushColor, clBlack);
    EXPECT_EQ(clear.PenColor, clWhite);
    EXPECT_EQ(clear.PenWidth, 1);
    EXPECT_EQ(plate.Lbl_Pfad.Caption, "kein Pfad möglich!");
    EXPECT_EQ(plate.Lbl_Pfad.FontColor, clRed);
}

// A step runs a whole frame without clearing Paused, so both plates must stay equal over 25
// frames, random draws included.
TEST(IdleTest, StepsWhilePausedEqualIdleFramesAndKeepThePause) {
    TPlate running, paused;
    for (TPlate* plate : {&running, &paused})
        plate->Button_CreateClick("40");
    paused.ButtonPauseClick();
    for (int frame = 1; frame <= 25; ++frame) {
        bool done = true;
        running.ApplicationEvents1Idle(done);
        RunIdleFrame(paused, TFrameKind::Step);
        ASSERT_EQ(paused.Paused, 1);
        ASSERT_EQ(paused.FrameCount, frame);
    }
    // The pause click coloured the window; all else matches.
    running.ButtonPauseClick();
    EXPECT_EQ(DumpPlate(paused), DumpPlate(running));
}

// Start and goal both refer to the only node, so a search would have ends to work with; a frame
// still must not run one.
TEST(FrameTest, OneNodeMovesWithoutASearch) {
    TPlate plate;
    TAgent& n = PlaceNode(plate, 100, 100);
    n.SetFVelX(1.0);
    plate.Search.StartNode = plate.FNodes.RefAt(0);
    plate.Search.GoalNode = plate.FNodes.RefAt(0);
    const std::uint32_t seed = plate.Rng.RandSeed;
    // Starts from the success label, so the final check passes only if the frame sets the label
    // itself.
    plate.Lbl_Pfad = {"Pfad erstellt", clGreen};
    plate.Frame();
    EXPECT_EQ(n.FX, 101);
    EXPECT_EQ(plate.Search.PathFound, 0);
    EXPECT_EQ(plate.Rng.RandSeed, seed) << "no endpoints are picked for one node";
    EXPECT_FALSE(n.FClosed) << "no search runs";
    EXPECT_EQ(plate.Lbl_Pfad.Caption, "kein Pfad möglich!");
}

// Found by the monkey test: figures read between frames, after "Delete 10 Pts" took the goal.
TEST(FrameTest, FiguresShowAGoalDeletedAfterTheSearchAsGone) {
    TPlate plate;
    for (std::int32_t i = 0; i < 12; ++i)
        PlaceNode(plate, 100 + 20 * i, 100);
    ResizeMarks(plate);
    // The ends are drawn at random, so frames repeat until a route exists whose goal has index 2
    // or higher. Deleting ten of twelve nodes keeps only 0 and 1, so that goal is sure to go.
    for (int frame = 0;
         frame < 200 && !(plate.Search.PathFound == 1 && plate.Search.GoalNode.Index >= 2); ++frame)
        plate.Frame();
    ASSERT_EQ(plate.Search.PathFound, 1);
    ASSERT_GE(plate.Search.GoalNode.Index, 2);
    plate.Button_DeleteClick();
    const TFrameFigures figures = FrameFiguresOf(plate);
    EXPECT_EQ(figures.Goal, -1);
    EXPECT_EQ(figures.Length, 0);
}

// The edge is drawn between the positions from before the motion step, 1 and 80, although the
// first node is by then drawn at 765. Taken from the moved positions it would run across the whole
// plate. Both nodes draw it, once in each direction.
TEST(FrameTest, NodesAreDrawnAtMovedPositionsAndEdgesAtTheSnapshot) {
    TPlate plate;
    TRecordingBitmap& back = RecordBackBuffer(plate);
    PlaceNode(plate, 1, 100);  // wraps to 765 in the motion step
    PlaceNode(plate, 80, 100); // 79 apart: both stop
    plate.Frame();
    const auto ellipses = back.Recorder.Only(TKind::Ellipse);
    ASSERT_EQ(ellipses.size(), 2u);
    // The middle of the ellipse's corners is the node's position.
    EXPECT_EQ((ellipses[0].From.X + ellipses[0].To.X) / 2, 765);
    EXPECT_EQ((ellipses[1].From.X + ellipses[1].To.X) / 2, 80);
    const auto lines = back.Recorder.Only(TKind::Line);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].PenColor, clMaroon);
    EXPECT_EQ(lines[0].From, (TPoint{1, 100}));
    EXPECT_EQ(lines[0].To, (TPoint{80, 100}));
    EXPECT_EQ(lines[1].From, (TPoint{80, 100}));
    EXPECT_EQ(lines[1].To, (TPoint{1, 100}));
    // Order within the frame: clearing, nodes, edges, route.
    EXPECT_EQ(back.Recorder.Calls[0].Kind, TKind::Rectangle);
    EXPECT_EQ(back.Recorder.Calls[1].Kind, TKind::Ellipse);
    EXPECT_EQ(back.Recorder.Calls[2].Kind, TKind::Ellipse);
    for (std::size_t i = 3; i < back.Recorder.Calls.size(); ++i)
        EXPECT_EQ(back.Recorder.Calls[i].Kind, TKind::Line);
}

// Only the two nodes 10 apart, closer than the repel distance of 20, draw in steering, twice each;
// the far node draws nothing. The next two draws pick start and goal. A changed order or number of
// draws would change every later frame from the same seed.
TEST(FrameTest, RandomDrawsOfAFrameComeFromSteeringThenEndpoints) {
    TPlate plate;
    PlaceNode(plate, 100, 100);
    PlaceNode(plate, 110, 100); // repelled pair
    PlaceNode(plate, 500, 300);
    // A copy, so drawing from it leaves the plate's own generator untouched.
    TRandom expected = plate.Rng;
    for (int i = 0; i < 4; ++i)
        expected.Random(3);
    const std::int32_t start = expected.Random(3);
    const std::int32_t goal = expected.Random(3);
    plate.Frame();
    EXPECT_EQ(IndexOf(plate, plate.Search.StartNode), start);
    EXPECT_EQ(IndexOf(plate, plate.Search.GoalNode), goal);
    EXPECT_EQ(plate.Rng.RandSeed, expected.RandSeed);
}

// The state after every frame and the pictures are the same on 1, 2, 3 and 7 threads, with
// nodes enough that the neighbour pass and the edges are split among the threads.
TEST(FrameTest, SameResultsAndPicturesOnEveryThreadCount) {
    struct TRun {
        std::vector<std::string> Dumps;
        std::vector<std::uint32_t> Picture;
    };
    // Each run builds its own plate from seed 0, so the thread count is the only difference
    // between runs with equal node counts. The pool goes to the bitmaps as well as the plate,
    // which puts drawing on the threads too.
    const auto run = [](std::int32_t threads, std::int32_t nodes) {
        const auto pool = std::make_shared<TThreadPool>(threads);
        TPlate plate(PixelBitmaps(pool), pool);
        plate.Button_CreateClick(std::to_string(nodes));
        TRun result;
        for (int frame = 0; frame < 5; ++frame) {
            plate.Frame();
            result.Dumps.push_back(DumpPlate(plate));
        }
        const TPixels pixels = plate.Pictures.ImagePicture->Pixels();
        // The pixels are copied because the plate ends with this call. The cast makes the product
        // of stride and height a wide one.
        result.Picture.assign(
            pixels.Data, pixels.Data + static_cast<std::ptrdiff_t>(pixels.Stride) * pixels.Height);
        return result;
    };
    // From 2,048 nodes on the markings fade on every thread too.
    for (const std::int32_t nodes : {1000, 3000}) {
        const TRun one = run(1, nodes);
        for (const std::int32_t threads : {2, 3, 7}) {
            const TRun many = run(threads, nodes);
            for (std::size_t frame = 0; frame < one.Dumps.size(); ++frame)
                ASSERT_EQ(many.Dumps[frame], one.Dumps[frame])
                    << nodes << " nodes, " << threads << " threads, frame " << frame + 1;
            // Comparing inside EXPECT_TRUE keeps a failure from printing pixel values.
            EXPECT_TRUE(many.Picture == one.Picture)
                << nodes << " nodes, " << threads << " threads: another picture";
        }
    }
}

} // namespace

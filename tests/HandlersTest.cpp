/*
 * Calls the plate's input handlers directly, in place of clicks, mouse events and slider moves,
 * and checks both what each one changes and what it must leave alone. For the latter, DumpPlate
 * text from before and after is compared, with labels checked separately where they matter.
 * Handlers that draw random velocities are compared with a copy of the generator taken beforehand,
 * so the number and the order of draws both count. Nodes that were deleted are followed through
 * the references left to them, for which IndexOf returns -1.
 */
#include "plate/FrameStep.h"
#include "plate/PlateDump.h"
#include "testing/PlateTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TKind = TDrawCall::TKind;

// Ten nodes go or none: with 9 the click removes nothing, with 10 it empties the plate, with 25 it
// leaves 15.
TEST(DeleteTest, RemovesTheTenNewestOrNothing) {
    struct Case {
        const char* Count;
        std::int32_t Left;
    };
    for (const Case c : {Case{"9", 9}, Case{"10", 0}, Case{"25", 15}, Case{"0", 0}}) {
        SCOPED_TRACE(c.Count);
        TPlate plate;
        plate.Button_CreateClick(c.Count);
        const std::int32_t before = plate.FNodes.Count();
        // RefAt needs an existing index, so the plate without nodes uses an empty reference.
        const TNodeRef first = before > 0 ? plate.FNodes.RefAt(0) : TNodeRef{};
        const std::uint32_t seed = plate.Rng.RandSeed;
        plate.Button_DeleteClick();
        EXPECT_EQ(plate.FNodes.Count(), c.Left);
        EXPECT_EQ(plate.Lbl_AnzKn.Caption, std::to_string(c.Left));
        EXPECT_EQ(plate.Rng.RandSeed, seed);
        if (c.Left > 0) {
            EXPECT_EQ(plate.FNodes.RefAt(0), first) << "the oldest nodes stay";
        }
    }
}

// Of 25 nodes the click removes 15 to 24. Node 3 keeps 25 markings, including the one for the
// deleted node 20, and the lists keep their length with references to nodes that are gone. Code
// that reads them must therefore expect an index of -1.
TEST(DeleteTest, LeavesMarkingsEndpointsAndListsAlone) {
    TPlate plate;
    plate.Button_CreateClick("25");
    plate.FNodes[3].FMarks.Set(20, 1.25);
    plate.Search.FOpenList = {plate.FNodes.RefAt(22)};
    plate.Search.FPathList = {plate.FNodes.RefAt(24), plate.FNodes.RefAt(2)};
    TRecordingBitmap& image = RecordImage(plate);
    plate.Button_DeleteClick();
    EXPECT_EQ(plate.FNodes[3].FMarks.Length(), 25);
    EXPECT_EQ(plate.FNodes[3].FMarks.Get(20), 1.25);
    EXPECT_EQ(IndexOf(plate, plate.Search.StartNode), 0);
    EXPECT_EQ(IndexOf(plate, plate.Search.GoalNode), -1) << "the goal was among the deleted";
    EXPECT_EQ(plate.Search.FOpenList.size(), 1u);
    EXPECT_EQ(plate.Search.FPathList.size(), 2u);
    EXPECT_EQ(Indices(plate, plate.Search.FPathList), (std::vector<std::int32_t>{-1, 2}));
    EXPECT_TRUE(image.Recorder.Calls.empty()) << "nothing is redrawn";
    // The stale references print as gone, and the next frame runs on the remaining nodes.
    EXPECT_NE(DumpPlate(plate).find("goal=gone"), std::string::npos);
    // The frame has to replace the goal that is gone before it searches.
    bool done = true;
    plate.ApplicationEvents1Idle(done);
    EXPECT_GE(IndexOf(plate, plate.Search.GoalNode), 0);
}

// Markings are stored by index, not by node. After the deletion 40 nodes remain, but node 5 still
// holds its values for 45 and 49; the ten new nodes take the indices 40 to 49 and so inherit what
// was marked for their predecessors. Their own markings start empty, at the full length of 50.
TEST(DeleteTest, ReusedIndicesMeetTheMarkingsLeftBehind) {
    TPlate plate;
    plate.Button_CreateClick("50");
    plate.FNodes[5].FMarks.Set(45, 2.5);
    plate.FNodes[5].FMarks.Set(49, -0.05);
    plate.Button_DeleteClick();
    plate.Button_CreateClick("10");
    ASSERT_EQ(plate.FNodes.Count(), 50);
    EXPECT_EQ(plate.FNodes[5].FMarks.Get(45), 2.5);
    EXPECT_EQ(plate.FNodes[5].FMarks.Get(49), -0.05);
    EXPECT_EQ(plate.FNodes[45].FMarks.Length(), 50);
    EXPECT_TRUE(plate.FNodes[45].FMarks.Entries().empty()) << "new nodes start at 0";
}

class ReleaseTest : public ::testing::Test {
  protected:
    // Role 1 belongs to the start and 2 to the goal. The handlers set references and roles
    // separately, so the fixture must set both.
    void SetUp() override {
        PlaceNode(Plate, 100, 100);
        PlaceNode(Plate, 200, 100);
        PlaceNode(Plate, 300, 100);
        Plate.Search.StartNode = Plate.FNodes.RefAt(0);
        Plate.Search.GoalNode = Plate.FNodes.RefAt(2);
        Plate.FNodes[0].SetFRole(1);
        Plate.FNodes[2].SetFRole(2);
    }
    TPlate Plate;
};

// The release is 50 across and 30 down from both nodes, which is 58.3 and rounds to 58. A later
// node must be strictly nearer to replace an earlier one, so node 1 wins.
TEST_F(ReleaseTest, LeftChoosesTheNearestNodeAsStartAndTiesGoToTheLowerIndex) {
    Plate.ImagePaintMouseUp(TMouseButton::mbLeft, 250, 130); // 1 and 2 both at 58
    EXPECT_EQ(IndexOf(Plate, Plate.Search.StartNode), 1);
    EXPECT_EQ(Plate.FNodes[1].FRole, 1);
    EXPECT_EQ(Plate.FNodes[0].FRole, 1) << "the former start keeps its role";
    EXPECT_EQ(IndexOf(Plate, Plate.Search.GoalNode), 2);
}

// Node 0 is already the start. It becomes the goal as well, its role changes from 1 to 2, and the
// former goal keeps role 2, so a role alone doesn't tell which node is an end.
TEST_F(ReleaseTest, RightChoosesTheGoal) {
    Plate.ImagePaintMouseUp(TMouseButton::mbRight, 90, 95);
    EXPECT_EQ(IndexOf(Plate, Plate.Search.GoalNode), 0);
    EXPECT_EQ(Plate.FNodes[0].FRole, 2);
    EXPECT_EQ(IndexOf(Plate, Plate.Search.StartNode), 0);
    EXPECT_EQ(Plate.FNodes[2].FRole, 2);
}

// A node must be nearer than 10000, so 10000 itself chooses nothing. At x = 10299 node 2 is 9999
// away and becomes the start.
TEST_F(ReleaseTest, FartherThanTenThousandFromEveryNodeChoosesNothing) {
    const std::string before = DumpPlate(Plate);
    Plate.ImagePaintMouseUp(TMouseButton::mbLeft, 100000, 100000);
    Plate.ImagePaintMouseUp(TMouseButton::mbRight, -100000, 100);
    Plate.ImagePaintMouseUp(TMouseButton::mbLeft, 10300, 100); // exactly 10000 from node 2
    EXPECT_EQ(DumpPlate(Plate), before);
    Plate.ImagePaintMouseUp(TMouseButton::mbLeft, 10299, 100);
    EXPECT_EQ(IndexOf(Plate, Plate.Search.StartNode), 2);
}

// The new node takes its horizontal velocity from the first draw and its vertical one from the
// second, each Random(3) - 1 and so -1, 0 or 1. Markings of the older nodes grow to 4 entries as
// well, and the image itself is redrawn at once, without waiting for a frame.
TEST_F(ReleaseTest, MiddleAppendsANodeAndLeavesTheEndpoints) {
    TRecordingBitmap& image = RecordImage(Plate);
    TRandom expected = Plate.Rng;
    int invalidations = 0;
    Plate.Hooks.OnInvalidate = [&invalidations] { ++invalidations; };
    Plate.ImagePaintMouseUp(TMouseButton::mbMiddle, 100, 200);
    ASSERT_EQ(Plate.FNodes.Count(), 4);
    const TAgent& n = Plate.FNodes[3];
    EXPECT_EQ(n.FX, 100);
    EXPECT_EQ(n.FY, 200);
    EXPECT_EQ(n.FRole, 0);
    EXPECT_EQ(n.FRadius, 3);
    EXPECT_EQ(n.FVelX, expected.Random(3) - 1);
    EXPECT_EQ(n.FVelY, expected.Random(3) - 1);
    EXPECT_EQ(Plate.Rng.RandSeed, expected.RandSeed) << "two draws";
    EXPECT_EQ(IndexOf(Plate, Plate.Search.StartNode), 0);
    EXPECT_EQ(IndexOf(Plate, Plate.Search.GoalNode), 2);
    EXPECT_EQ(Plate.Lbl_AnzKn.Caption, "4");
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Plate.FNodes[i].FMarks.Length(), 4) << "node " << i;
    EXPECT_EQ(image.Recorder.Only(TKind::Rectangle).size(), 1u);
    EXPECT_EQ(image.Recorder.Only(TKind::Ellipse).size(), 4u);
    EXPECT_GE(invalidations, 1);
}

// Releasing right on the only node would make it the start with role 1 if the choice went ahead.
// It keeps the 2 it got on creation.
TEST(ReleaseFewNodesTest, FewerThanTwoNodesChangeNothing) {
    TPlate plate;
    plate.ImagePaintMouseUp(TMouseButton::mbLeft, 10, 10);
    EXPECT_TRUE(plate.Search.StartNode.Empty());
    plate.Button_CreateClick("1");
    const std::string before = DumpPlate(plate);
    const TAgent& n = plate.FNodes[0];
    plate.ImagePaintMouseUp(TMouseButton::mbLeft, n.FX, n.FY);
    plate.ImagePaintMouseUp(TMouseButton::mbRight, n.FX, n.FY);
    EXPECT_EQ(DumpPlate(plate), before);
    EXPECT_EQ(plate.FNodes[0].FRole, 2);
}

// The position lies outside the plate and is stored as it comes, without being clamped to the
// bounds.
TEST(MouseMoveTest, ResumesAndMovesTheFieldCentre) {
    TPlate plate;
    plate.ButtonPauseClick();
    plate.ImagePaintMouseMove(-5, 700);
    EXPECT_EQ(plate.Paused, 0);
    EXPECT_EQ(plate.Mouse.MouseX, -5);
    EXPECT_EQ(plate.Mouse.MouseY, 700);
}

// The click picks the next colour from the present colour, not from the pause state. After red, a
// resume by mouse leaves red in place, so the next pause turns black, and from then on black means
// paused and red running. Code must read Paused, not the colour.
TEST(PauseTest, ColourCyclesRedBlackWhileAMouseMoveResumesWithoutColour) {
    TPlate plate;
    EXPECT_EQ(plate.WindowColor, cl3DDkShadow);
    plate.ButtonPauseClick();
    EXPECT_EQ(plate.Paused, 1);
    EXPECT_EQ(plate.WindowColor, clRed);
    plate.ImagePaintMouseMove(10, 10);
    EXPECT_EQ(plate.Paused, 0);
    EXPECT_EQ(plate.WindowColor, clRed);
    plate.ButtonPauseClick();
    EXPECT_EQ(plate.Paused, 1);
    EXPECT_EQ(plate.WindowColor, clBlack);
    plate.ButtonPauseClick();
    EXPECT_EQ(plate.Paused, 0);
    EXPECT_EQ(plate.WindowColor, clRed);
    plate.ButtonPauseClick();
    EXPECT_EQ(plate.Paused, 1);
    EXPECT_EQ(plate.WindowColor, clBlack);
}

// The sign is multiplied rather than set by the button, so it runs -1, 1, -1, 1 over the four
// clicks.
TEST(AttractRepelTest, EveryButtonFlipsTheField) {
    TPlate plate;
    std::int32_t expected = 1;
    for (TMouseButton b : {TMouseButton::mbLeft, TMouseButton::mbRight, TMouseButton::mbMiddle,
                           TMouseButton::mbRight}) {
        plate.Button2MouseUp(b);
        expected = -expected;
        EXPECT_EQ(plate.Mouse.FieldSign, expected);
    }
    EXPECT_EQ(plate.Rng.RandSeed, 0u);
}

// The draws go node by node, horizontal before vertical. Moving this slider therefore changes the
// motion of every node and the random numbers of later frames, unlike the repel slider.
TEST(SliderTest, AttachDistanceGivesEveryNodeANewVelocityThenTheLabel) {
    TPlate plate;
    plate.Button_CreateClick("3");
    TRandom expected = plate.Rng;
    ASSERT_TRUE(plate.MoveSlider(TSlider::ScrollBar_DistRot, 91));
    for (std::int32_t i = 0; i < 3; ++i) {
        const TAgent& n = plate.FNodes[i];
        EXPECT_EQ(n.FAttachDist, 91);
        EXPECT_EQ(n.FVelX, expected.Random(3) - 1) << "node " << i;
        EXPECT_EQ(n.FVelY, expected.Random(3) - 1) << "node " << i;
    }
    EXPECT_EQ(plate.Rng.RandSeed, expected.RandSeed) << "six draws for three nodes";
    EXPECT_EQ(plate.LabelDistRed().Caption, "91");
    EXPECT_EQ(plate.ScrollBar_DistRot().Position, 91);
    // Shows that the distance is also taken from the slider on creation, not only handed to the
    // nodes present when it moves.
    AddNode(plate, 5, 5);
    EXPECT_EQ(plate.FNodes[3].FAttachDist, 91) << "new nodes copy the slider";
}

// Existing nodes get the new distance but keep their velocities and leave the generator alone.
TEST(SliderTest, RepelDistanceDrawsNothing) {
    TPlate plate;
    plate.Button_CreateClick("3");
    const std::uint32_t seed = plate.Rng.RandSeed;
    const double vx = plate.FNodes[1].FVelX;
    ASSERT_TRUE(plate.MoveSlider(TSlider::SB_RepelDistRot, 50));
    EXPECT_EQ(plate.Lbl_RepelDistRot().Caption, "50");
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(plate.FNodes[i].FRepelDist, 50);
    EXPECT_EQ(plate.FNodes[1].FVelX, vx);
    EXPECT_EQ(plate.Rng.RandSeed, seed);
}

TEST(SliderTest, LabelOnlySlidersSetTheirLabel) {
    struct Case {
        TSlider Slider;
        std::int32_t Position;
        // A pointer to the member function that returns the label, so one loop can check a
        // different label for each slider.
        TLabelState& (TPlate::*Label)();
    };
    const Case cases[] = {{TSlider::SB_MouseRad, 200, &TPlate::Label_Radius},
                          {TSlider::Sb_Mark, 10, &TPlate::Lbl_Mark},
                          {TSlider::Sb_Decrease, 7, &TPlate::Lbl_Decrease}};
    for (const Case& c : cases) {
        TPlate plate;
        plate.Button_CreateClick("4");
        const std::string before = DumpPlate(plate);
        ASSERT_TRUE(plate.MoveSlider(c.Slider, c.Position));
        EXPECT_EQ((plate.*c.Label)().Caption, std::to_string(c.Position));
        EXPECT_EQ(plate.Slider(c.Slider).Position, c.Position);
        // Only the sliders line of the dump changes.
        plate.Slider(c.Slider).Position = TPlate().Slider(c.Slider).Position;
        // The label still shows the new position here, so equal dumps also mean that the dump
        // doesn't contain these labels.
        EXPECT_EQ(DumpPlate(plate), before);
    }
}

// Each position is one step beyond an end of its range, such as 4 and 201 for a range of 5 to 200.
// All cases share one plate, so a change let through by one would also fail those after it.
TEST(SliderTest, PositionOutOfRangeIsRefusedAndChangesNothing) {
    struct Case {
        TSlider Slider;
        std::int32_t Position;
    };
    const Case cases[] = {{TSlider::SB_MouseRad, -1},      {TSlider::SB_MouseRad, 201},
                          {TSlider::ScrollBar_DistRot, 4}, {TSlider::ScrollBar_DistRot, 201},
                          {TSlider::SB_RepelDistRot, 0},   {TSlider::SB_RepelDistRot, 51},
                          {TSlider::Sb_Mark, 0},           {TSlider::Sb_Mark, 11},
                          {TSlider::Sb_Decrease, 0},       {TSlider::Sb_Decrease, 11}};
    TPlate plate;
    plate.Button_CreateClick("3");
    const std::string before = DumpPlate(plate);
    const std::string label = plate.LabelDistRed().Caption;
    for (const Case& c : cases) {
        EXPECT_FALSE(plate.MoveSlider(c.Slider, c.Position)) << "position " << c.Position;
        EXPECT_EQ(DumpPlate(plate), before) << "position " << c.Position;
    }
    EXPECT_EQ(plate.LabelDistRed().Caption, label);
}

// Each position differs from the slider's default, so the moves are real ones and not the shortcut
// for an unchanged position.
TEST(SliderTest, RangeEndsAreAccepted) {
    TPlate plate;
    EXPECT_TRUE(plate.MoveSlider(TSlider::SB_MouseRad, 200));
    EXPECT_TRUE(plate.MoveSlider(TSlider::ScrollBar_DistRot, 5));
    EXPECT_TRUE(plate.MoveSlider(TSlider::SB_RepelDistRot, 1));
    EXPECT_TRUE(plate.MoveSlider(TSlider::Sb_Mark, 1));
    EXPECT_TRUE(plate.MoveSlider(TSlider::Sb_Decrease, 10));
    EXPECT_EQ(plate.LabelDistRed().Caption, "5");
}

// 90 and 20 are the defaults. The move still returns true, but a handler run would replace the
// markers, and the attach slider would also draw new velocities and change the dump.
TEST(SliderTest, SamePositionRunsNoHandler) {
    TPlate plate;
    plate.Button_CreateClick("3");
    plate.LabelDistRed().Caption = "marker";
    plate.Lbl_RepelDistRot().Caption = "marker";
    const std::string before = DumpPlate(plate);
    EXPECT_TRUE(plate.MoveSlider(TSlider::ScrollBar_DistRot, 90));
    EXPECT_TRUE(plate.MoveSlider(TSlider::SB_RepelDistRot, 20));
    EXPECT_EQ(DumpPlate(plate), before);
    EXPECT_EQ(plate.LabelDistRed().Caption, "marker");
    EXPECT_EQ(plate.Lbl_RepelDistRot().Caption, "marker");
}

} // namespace

/*
 * Checks what a typed node count does to a plate. The tests pass a text to Button_CreateClick,
 * then read back the nodes, the search endpoints, the count label, the random seed and the
 * recorded drawing calls. Where a click must be refused, a DumpPlate text taken before it is
 * compared with one taken after it. A recorder has to be installed before the click whose drawing
 * is examined, because the checks count calls from that moment on.
 */
#include "base/IntConv.h"
#include "plate/PlateDump.h"
#include "testing/PlateTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TKind = TDrawCall::TKind;

// Replays creation with a second TRandom that starts from the same seed as the plate's own. Each
// draw advances the seed, so the order y, x, x velocity, y velocity is part of the contract:
// swapping two draws would change this node and those after it.
TEST(CreateNodesTest, DrawsYThenXThenBothVelocitiesPerNode) {
    TPlate plate;
    TRandom expected;
    plate.Button_CreateClick("6");
    ASSERT_EQ(plate.FNodes.Count(), 6);
    for (std::int32_t i = 0; i < 6; ++i) {
        const std::int32_t y = expected.Random(451);
        const std::int32_t x = expected.Random(770);
        // Subtracting 1 moves a draw of 0, 1 or 2 to a velocity of -1, 0 or 1.
        const std::int32_t vx = expected.Random(3) - 1;
        const std::int32_t vy = expected.Random(3) - 1;
        const TAgent& n = plate.FNodes[i];
        EXPECT_EQ(n.FX, x) << "node " << i;
        EXPECT_EQ(n.FY, y) << "node " << i;
        EXPECT_EQ(n.FVelX, vx) << "node " << i;
        EXPECT_EQ(n.FVelY, vy) << "node " << i;
        EXPECT_EQ(n.FAttachDist, 90);
        EXPECT_EQ(n.FRepelDist, 20);
        // The marks span the whole plate, one place per node, yet hold no entries until a marking
        // is set.
        EXPECT_EQ(n.FMarks.Length(), 6);
        EXPECT_TRUE(n.FMarks.Entries().empty());
    }
    // Equal seeds at the end show that creation drew four numbers per node, 24 here, and no more.
    EXPECT_EQ(plate.Rng.RandSeed, expected.RandSeed);
}

TEST(CreateNodesTest, FiftyOnAnEmptyPlate) {
    TPlate plate;
    TRecordingBitmap& image = RecordImage(plate);
    TRecordingBitmap& back = RecordBackBuffer(plate);
    int invalidations = 0;
    plate.Hooks.OnInvalidate = [&invalidations] { ++invalidations; };
    plate.Button_CreateClick("50");
    EXPECT_EQ(plate.FNodes.Count(), 50);
    EXPECT_EQ(IndexOf(plate, plate.Search.StartNode), 0);
    EXPECT_EQ(IndexOf(plate, plate.Search.GoalNode), 49);
    EXPECT_EQ(plate.FNodes[0].FRole, 1);
    EXPECT_EQ(plate.FNodes[49].FRole, 2);
    EXPECT_EQ(plate.FNodes[1].FRole, 0);
    EXPECT_EQ(plate.Lbl_AnzKn.Caption, "50");
    EXPECT_GE(invalidations, 1);
    EXPECT_TRUE(back.Recorder.Calls.empty()) << "nodes are drawn on the plate image itself";
    // Black plate with a white outline, then every node with a black fill, as role 0.
    const auto& calls = image.Recorder.Calls;
    // One rectangle plus 50 ellipses, so node i is found at call 1 + i.
    ASSERT_EQ(calls.size(), 51u);
    EXPECT_EQ(calls[0].Kind, TKind::Rectangle);
    EXPECT_EQ(calls[0].To, (TPoint{770, 451}));
    EXPECT_EQ(calls[0].BrushColor, clBlack);
    EXPECT_EQ(calls[0].PenColor, clWhite);
    for (std::int32_t i = 0; i < 50; ++i) {
        const TAgent& n = plate.FNodes[i];
        EXPECT_EQ(calls[1 + i].Kind, TKind::Ellipse);
        // From is the upper left corner of the circle's box, the centre less the radius of 3.
        EXPECT_EQ(calls[1 + i].From, (TPoint{n.FX - 3, n.FY - 3})) << "node " << i;
        EXPECT_EQ(calls[1 + i].BrushColor, clBlack) << "node " << i;
        // The node already stores red although its circle was just filled black. The stored colour
        // appears at the next drawing, as the second creation below shows.
        EXPECT_EQ(n.FColor, clRed) << "node " << i;
    }
}

// Index 0 is both first and last here, so the node gets both endpoint roles and the goal's role 2
// must win over the start's role 1.
TEST(CreateNodesTest, OneNodeIsStartAndGoalWithRoleTwo) {
    TPlate plate;
    plate.Button_CreateClick("1");
    ASSERT_EQ(plate.FNodes.Count(), 1);
    EXPECT_EQ(IndexOf(plate, plate.Search.StartNode), 0);
    EXPECT_EQ(IndexOf(plate, plate.Search.GoalNode), 0);
    EXPECT_EQ(plate.FNodes[0].FRole, 2);
}

// A second creation appends to the nodes already there and moves the goal from index 49 to 99.
// Node 49 keeps role 2, so two nodes carry it afterwards: Search.GoalNode identifies the goal, the
// role alone does not.
TEST(CreateNodesTest, SecondCreateWhilePausedKeepsTheOldGoalsRole) {
    TPlate plate;
    plate.ButtonPauseClick();
    plate.Button_CreateClick("50");
    TRecordingBitmap& image = RecordImage(plate);
    plate.Button_CreateClick("50");
    EXPECT_EQ(plate.FNodes.Count(), 100);
    EXPECT_EQ(IndexOf(plate, plate.Search.StartNode), 0);
    EXPECT_EQ(IndexOf(plate, plate.Search.GoalNode), 99);
    EXPECT_EQ(plate.FNodes[49].FRole, 2);
    EXPECT_EQ(plate.FNodes[99].FRole, 2);
    // Marks of older nodes must grow along with the plate, or they would have no place for the new
    // indices 50 to 99.
    EXPECT_EQ(plate.FNodes[49].FMarks.Length(), 100);
    EXPECT_EQ(plate.FNodes[99].FMarks.Length(), 100);
    EXPECT_EQ(plate.Lbl_AnzKn.Caption, "100");
    // Drawn before the new endpoints are set: the old nodes with the red fill of their
    // first drawing, the old endpoints at radius 5, the new nodes black at radius 3.
    const auto ellipses = image.Recorder.Only(TKind::Ellipse);
    ASSERT_EQ(ellipses.size(), 100u);
    EXPECT_EQ(ellipses[10].BrushColor, clRed);
    // The box is twice the radius wide: 6 for radius 3, 10 for radius 5.
    EXPECT_EQ(ellipses[10].To.X - ellipses[10].From.X, 6);
    EXPECT_EQ(ellipses[49].BrushColor, clRed);
    EXPECT_EQ(ellipses[49].To.X - ellipses[49].From.X, 10);
    EXPECT_EQ(ellipses[0].To.X - ellipses[0].From.X, 10);
    EXPECT_EQ(ellipses[99].BrushColor, clBlack);
    EXPECT_EQ(ellipses[99].To.X - ellipses[99].From.X, 6);
}

TEST(CreateNodesTest, ZeroOrLessCreatesNoneButRedrawsAndRefreshes) {
    for (const char* text : {"0", "-3", "-2147483648"}) {
        SCOPED_TRACE(text);
        TPlate plate;
        plate.Button_CreateClick(text);
        EXPECT_EQ(plate.FNodes.Count(), 0);
        EXPECT_EQ(plate.Lbl_AnzKn.Caption, "0");
        EXPECT_TRUE(plate.Search.StartNode.Empty());
        // The seed still has its starting value, so no random number was drawn.
        EXPECT_EQ(plate.Rng.RandSeed, 0u);

        plate.Button_CreateClick("3");
        // Start and role are moved off their usual places on purpose. The click with no new nodes
        // then has to put the start back from 1 to 0 and restore role 1.
        plate.Search.StartNode = plate.FNodes.RefAt(1);
        plate.FNodes[0].SetFRole(0);
        TRecordingBitmap& image = RecordImage(plate);
        const std::uint32_t seed = plate.Rng.RandSeed;
        plate.Button_CreateClick(text);
        EXPECT_EQ(plate.FNodes.Count(), 3);
        EXPECT_EQ(plate.Rng.RandSeed, seed);
        EXPECT_EQ(image.Recorder.Calls.size(), 4u) << "plate and three nodes redrawn";
        EXPECT_EQ(IndexOf(plate, plate.Search.StartNode), 0) << "endpoints are set again";
        EXPECT_EQ(plate.FNodes[0].FRole, 1);
        EXPECT_EQ(IndexOf(plate, plate.Search.GoalNode), 2);
    }
}

// The text must be converted before anything is touched, so a failed conversion leaves the dump
// identical. The list includes a blank after the digits, a hex prefix without digits, and
// 2147483648, one more than a signed 32-bit integer holds.
TEST(CreateNodesTest, RejectedTextChangesNothingAtAll) {
    const std::string texts[] = {"abc", "",    " ",     "12 ", "1.5", "2147483648", "$123456789",
                                 "0x",  "- 5", "zwölf", "+",   "1,5", "3e1"};
    TPlate plate;
    plate.Button_CreateClick("7");
    bool done = true;
    plate.ApplicationEvents1Idle(done);
    // No count produces this caption, so a label refresh during a refused click would overwrite
    // it.
    plate.Lbl_AnzKn.Caption = "marker";
    TRecordingBitmap& image = RecordImage(plate);
    const std::string before = DumpPlate(plate);
    for (const std::string& text : texts) {
        try {
            plate.Button_CreateClick(text);
            // ADD_FAILURE records the failure and carries on, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "'" << text << "' was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + text + "' ist kein gültiger Integerwert");
        }
        EXPECT_EQ(DumpPlate(plate), before) << "after '" << text << "'";
    }
    EXPECT_TRUE(image.Recorder.Calls.empty()) << "nothing is drawn";
}

// Leading blanks, a sign and the hex prefixes $, x and 0X are accepted. "$10" is read as 16, and
// "-0x10" as -16, which is valid but creates nothing.
TEST(CreateNodesTest, AcceptedOddFormsCreateTheirCount) {
    struct Case {
        const char* Text;
        std::int32_t Count;
    };
    for (const Case c : {Case{" 12", 12}, Case{"$10", 16}, Case{"x5", 5}, Case{"0X3", 3},
                         Case{"+7", 7}, Case{"-0x10", 0}}) {
        TPlate plate;
        plate.Button_CreateClick(c.Text);
        EXPECT_EQ(plate.FNodes.Count(), c.Count) << "'" << c.Text << "'";
    }
}

TEST(CreateNodesTest, CountPastTheLimitIsRefusedAndChangesNothing) {
    TPlate plate;
    plate.Button_CreateClick("5");
    const std::string before = DumpPlate(plate);
    // With 5 nodes present this count would end at MaxNodes + 1, the smallest excess. MaxNodes - 5
    // below fills the plate exactly.
    const std::string tooMany = std::to_string(TPlate::MaxNodes - 4);
    EXPECT_THROW(plate.Button_CreateClick(tooMany), EConvertError);
    // 5 + 2147483647 does not fit in 32 bits, so the limit check must not let a wrapped sum pass
    // as small.
    EXPECT_THROW(plate.Button_CreateClick("2147483647"), EConvertError);
    EXPECT_EQ(DumpPlate(plate), before);

    plate.Button_CreateClick(std::to_string(TPlate::MaxNodes - 5));
    EXPECT_EQ(plate.FNodes.Count(), TPlate::MaxNodes);
    EXPECT_EQ(plate.Lbl_AnzKn.Caption, std::to_string(TPlate::MaxNodes));
    const std::uint32_t seed = plate.Rng.RandSeed;
    EXPECT_THROW(plate.Button_CreateClick("1"), EConvertError);
    // The middle button on the plate meets the same limit. The unchanged seed below shows that
    // refusal comes before any random draw.
    EXPECT_THROW(plate.ImagePaintMouseUp(TMouseButton::mbMiddle, 10, 10), EConvertError);
    EXPECT_EQ(plate.FNodes.Count(), TPlate::MaxNodes);
    EXPECT_EQ(plate.Rng.RandSeed, seed);
    plate.Button_CreateClick("0");
    EXPECT_EQ(plate.FNodes.Count(), TPlate::MaxNodes) << "a count of 0 is no node more";
}

} // namespace

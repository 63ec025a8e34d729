/*
 * Checks how a frame draws links and the found route on the back buffer, and how it raises the
 * markings along that route. NeighbourPass has to run first, since it finds the links and keeps
 * the positions the edges are drawn from. SearchRoute then looks for a route between the chosen
 * endpoints, and DrawEdgesAndPath draws maroon edges, then the yellow route over them. A last test
 * runs whole frames and bounds the markings that build up.
 */
#include "plate/FrameStep.h"
#include "testing/PlateTestSupport.h"

#include <gtest/gtest.h>

namespace {

using TKind = TDrawCall::TKind;

// Two or three nodes in a row, scanned by the neighbour pass, with a recording back buffer.
class EdgePassTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test and calls this before the body, so Back is set
    // before the helpers dereference it.
    void SetUp() override { Back = &RecordBackBuffer(Plate); }
    // Nodes stand at x = 100, 180 and 260. Neighbours 80 apart are linked, while the outer two of
    // three, 160 apart, are not, so their route has to pass through the middle node.
    void Row(std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i)
            PlaceNode(Plate, 100 + 80 * i, 200);
        NeighbourPass(Plate);
    }
    // Sets the endpoints directly by index, without touching the nodes' roles. Row must have been
    // called before it, so that the nodes and their links exist.
    void Search(std::int32_t start, std::int32_t goal) {
        Plate.Search.StartNode = Plate.FNodes.RefAt(start);
        Plate.Search.GoalNode = Plate.FNodes.RefAt(goal);
        SearchRoute(Plate);
    }
    // Colour tells the two kinds of line apart: maroon for edges, yellow for the route. The order
    // of drawing is kept.
    std::vector<TDrawCall> Lines(TColor colour) const {
        std::vector<TDrawCall> out;
        for (const TDrawCall& c : Back->Recorder.Only(TKind::Line))
            if (c.PenColor == colour)
                out.push_back(c);
        return out;
    }
    // Markings have a direction: the entry of 0 for 1 is separate from that of 1 for 0. One that
    // was never set reads as 0.
    double Mark(std::int32_t from, std::int32_t to) { return Plate.FNodes[from].FMarks.Get(to); }

    TPlate Plate;
    TRecordingBitmap* Back = nullptr;
};

// Halves round to the even neighbour: 1.5 gives 2 and width 3, 2.5 also gives 2 and width 3, and
// 3.5 gives 4 and width 5. Small negative markings round to 0 and keep width 1.
TEST_F(EdgePassTest, EdgeWidthIsTheRoundedMarkingPlusOne) {
    struct Case {
        double Marking;
        std::int32_t Width;
    };
    const Case cases[] = {{0.0, 1}, {-0.05, 1}, {0.5, 1},   {1.5, 3},    {2.5, 3},
                          {3.5, 5}, {0.3, 1},   {15.0, 16}, {15.95, 17}, {-0.1, 1}};
    Row(2);
    for (const Case& c : cases) {
        // Without clearing, lines[0] would still be the edge of the first case.
        Back->Recorder.Calls.clear();
        Plate.FNodes[0].FMarks.Set(1, c.Marking);
        Plate.FNodes[1].FMarks.Set(0, 0.0);
        DrawEdgesAndPath(Plate);
        const auto lines = Lines(clMaroon);
        ASSERT_EQ(lines.size(), 2u) << "each link is drawn from both ends";
        EXPECT_EQ(lines[0].PenWidth, c.Width) << "marking " << c.Marking;
        EXPECT_EQ(lines[0].From, (TPoint{100, 200}));
        EXPECT_EQ(lines[0].To, (TPoint{180, 200}));
        EXPECT_EQ(lines[1].PenWidth, 1) << "the other end's marking is 0";
        EXPECT_EQ(lines[1].From, (TPoint{180, 200}));
    }
}

TEST_F(EdgePassTest, NoRouteRaisesNothingAndSetsTheRedLabel) {
    Row(2);
    Plate.FNodes[0].FMarks.Set(1, 2.0);
    // The label starts out as the success text in green, so both the caption and the colour have
    // to be rewritten.
    Plate.Lbl_Pfad = {"Pfad erstellt", clGreen};
    Plate.Search.PathFound = 0;
    DrawEdgesAndPath(Plate);
    EXPECT_EQ(Plate.Lbl_Pfad.Caption, "kein Pfad möglich!");
    EXPECT_EQ(Plate.Lbl_Pfad.FontColor, clRed);
    EXPECT_EQ(Mark(0, 1), 2.0);
    EXPECT_TRUE(Lines(clYellow).empty());
}

// A route from a node to itself has no link to walk, so nothing is raised and the label reads as
// if no route was found.
TEST_F(EdgePassTest, StartEqualToGoalDrawsNoRoute) {
    Row(2);
    Search(1, 1);
    DrawEdgesAndPath(Plate);
    EXPECT_EQ(Plate.Lbl_Pfad.Caption, "kein Pfad möglich!");
    EXPECT_TRUE(Lines(clYellow).empty());
    EXPECT_TRUE(Plate.FNodes[0].FMarks.Entries().empty());
    EXPECT_TRUE(Plate.FNodes[1].FMarks.Entries().empty());
}

TEST_F(EdgePassTest, GoalNextToTheStartRaisesTheStartsEntryForTheGoal) {
    Row(2);
    Search(0, 1);
    Plate.Lbl_Pfad.FontColor = clRed;
    DrawEdgesAndPath(Plate);
    EXPECT_EQ(Plate.Lbl_Pfad.Caption, "Pfad erstellt");
    EXPECT_EQ(Plate.Lbl_Pfad.FontColor, clGreen);
    // The raise is 0.3 with the slider left alone. Rounded it is 0, hence the route's pen width of
    // 1 below.
    EXPECT_EQ(Mark(0, 1), 0.3);
    EXPECT_EQ(Mark(1, 0), 0.0);
    const auto route = Lines(clYellow);
    ASSERT_EQ(route.size(), 1u);
    EXPECT_EQ(route[0].From, (TPoint{180, 200})) << "drawn from the goal";
    EXPECT_EQ(route[0].To, (TPoint{100, 200}));
    EXPECT_EQ(route[0].PenWidth, 1);
    // The route lies over every edge.
    EXPECT_EQ(Back->Recorder.Calls.back().PenColor, clYellow);
}

// The route is walked from the goal back to the start, here 0, 1, 2. Node 1 is the parent of 0, so
// its entry for 0 is raised, then node 2's entry for 1. The opposite directions stay at 0.
TEST_F(EdgePassTest, EachLinkRaisesTheParentsEntryAtTheChildsIndex) {
    Row(3);
    ASSERT_TRUE(Plate.MoveSlider(TSlider::Sb_Mark, 10));
    Search(2, 0);
    ASSERT_EQ(Plate.Search.PathFound, 1);
    DrawEdgesAndPath(Plate);
    EXPECT_EQ(Mark(2, 1), 1.0);
    EXPECT_EQ(Mark(1, 0), 1.0);
    EXPECT_EQ(Mark(0, 1), 0.0);
    EXPECT_EQ(Mark(1, 2), 0.0);
    const auto route = Lines(clYellow);
    ASSERT_EQ(route.size(), 2u);
    EXPECT_EQ(route[0].From, (TPoint{100, 200}));
    EXPECT_EQ(route[0].To, (TPoint{180, 200}));
    // The width comes from the marking after the raise: 1.0 plus 1 is 2.
    EXPECT_EQ(route[0].PenWidth, 2);
    EXPECT_EQ(route[1].From, (TPoint{180, 200}));
    EXPECT_EQ(route[1].To, (TPoint{260, 200}));
}

TEST_F(EdgePassTest, RaisingIsFormedInExtendedPrecision) {
    // 0.2 + 1/10 is 0.30000000000000004 when formed in double.
    Row(2);
    ASSERT_TRUE(Plate.MoveSlider(TSlider::Sb_Mark, 1));
    Plate.FNodes[0].FMarks.Set(1, 0.2);
    Search(0, 1);
    DrawEdgesAndPath(Plate);
    // EXPECT_EQ compares exactly, so the sum may be rounded to double just once, when it is
    // stored.
    EXPECT_EQ(Mark(0, 1), 0.3);
}

// The limit is tested on the marking before the raise, not on the sum. 14.95 is below 15 and
// becomes 15.95, while 15.0 and 15.5 stay as they are.
TEST_F(EdgePassTest, RaisingStopsAtFifteen) {
    struct Case {
        double Before;
        double After;
        std::int32_t Width;
    };
    const Case cases[] = {
        {14.95, 15.95, 17}, {15.0, 15.0, 16}, {15.5, 15.5, 17}, {14.0, 15.0, 16}, {-0.05, 0.95, 2}};
    Row(2);
    ASSERT_TRUE(Plate.MoveSlider(TSlider::Sb_Mark, 10));
    for (const Case& c : cases) {
        Back->Recorder.Calls.clear();
        Plate.FNodes[0].FMarks.Set(1, c.Before);
        Search(0, 1);
        DrawEdgesAndPath(Plate);
        EXPECT_NEAR(Mark(0, 1), c.After, 1e-12) << "from " << c.Before;
        const auto route = Lines(clYellow);
        ASSERT_EQ(route.size(), 1u);
        EXPECT_EQ(route[0].PenWidth, c.Width) << "from " << c.Before;
    }
}

// Edges use the positions kept by NeighbourPass, so node 1 is still drawn at 180. The route reads
// the current FX and therefore reaches to 700.
TEST_F(EdgePassTest, EdgesUseTheSnapshotAndTheRouteTheMovedPositions) {
    Row(2);
    Plate.FNodes[1].SetFX(700); // as if it had wrapped in the motion step
    Search(0, 1);
    ASSERT_EQ(Plate.Search.PathFound, 1) << "the link still counts after the move";
    DrawEdgesAndPath(Plate);
    const auto edges = Lines(clMaroon);
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(edges[0].To, (TPoint{180, 200}));
    EXPECT_EQ(edges[1].From, (TPoint{180, 200}));
    const auto route = Lines(clYellow);
    ASSERT_EQ(route.size(), 1u);
    EXPECT_EQ(route[0].From, (TPoint{700, 200}));
    EXPECT_EQ(route[0].To, (TPoint{100, 200}));
}

TEST_F(EdgePassTest, NoOrOneNodeDrawsNoEdge) {
    NeighbourPass(Plate);
    DrawEdgesAndPath(Plate);
    EXPECT_TRUE(Back->Recorder.Calls.empty());
    // A single node has no partner to link with, but the label is still set.
    Row(1);
    DrawEdgesAndPath(Plate);
    EXPECT_TRUE(Back->Recorder.Calls.empty());
    EXPECT_EQ(Plate.Lbl_Pfad.Caption, "kein Pfad möglich!");
}

TEST(MarkingsOverFramesTest, RouteMarkingsGrowAndDecay) {
    // Two nodes 80 apart stay at rest; every frame with a route raises one link by 0.3,
    // every frame lowers every positive marking by 0.01.
    TPlate plate;
    PlaceNode(plate, 300, 200);
    PlaceNode(plate, 380, 200);
    int raised[2] = {0, 0};
    for (int frame = 0; frame < 40; ++frame) {
        plate.Frame();
        // With two nodes a route raises the start's entry for the other, so raises are counted per
        // start node, which may differ from frame to frame.
        if (plate.Search.PathFound == 1)
            ++raised[IndexOf(plate, plate.Search.StartNode)];
    }
    EXPECT_EQ(plate.FNodes[0].FX, 300) << "the pair stays at rest";
    for (std::int32_t i = 0; i < 2; ++i) {
        const double m = plate.FNodes[i].FMarks.Get(1 - i);
        if (raised[i] == 0) {
            EXPECT_EQ(m, 0.0);
            continue;
        }
        // For 20 raises the marking lies between 5.6 and 6.0: all 40 frames of decay taken off, or
        // none. Even 40 raises give just 12, so the limit of 15 does not interfere.
        EXPECT_GT(m, 0.3 * raised[i] - 0.01 * 40 - 1e-9) << "node " << i;
        EXPECT_LE(m, 0.3 * raised[i] + 1e-9) << "node " << i;
    }
}

} // namespace

/*
 * Follows a traced search step by step on a plate of four nodes and checks what is shown at each
 * step. The fixture gives the trace to the plate, runs one search as a frame and reports that
 * frame; a test then enters following and moves a replay that begins at the search's end. Open
 * list, texts, selection and play are read from the follow object, while node lookup and node
 * lines are checked as free functions on the same plate. The expected costs are rounded distances
 * between nodes, such as 50 from S to A and 58 from S to B.
 */
#include "session/ExplorerFollow.h"

#include "FourNodeSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TEntry = TExplorerFollow::TOpenEntry;
using TEntries = std::vector<TEntry>;

std::vector<std::string> German(const std::vector<TExplorerText>& lines) {
    std::vector<std::string> texts;
    for (const TExplorerText& line : lines)
        texts.push_back(GermanOf(line));
    return texts;
}

class FollowedSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        PlaceFourNodes(Plate);
        // The trace has to be attached before the search runs, or nothing is recorded. FrameRan
        // comes last, so that the trace is taken as that of the frame just finished.
        Plate.SetSearchTrace(Follow.SetTracing(true));
        SearchAsAFrame(Plate);
        Follow.FrameRan(Plate);
    }

    TPlate Plate;
    TExplorerFollow Follow;
};

TEST_F(FollowedSearch, OpenListInItsOrderWithTheCostsAtEachStep) {
    ASSERT_TRUE(Follow.Enter(Plate));
    const TSearchReplay& replay = *Follow.Replay();
    ASSERT_EQ(replay.Steps(), 2);
    // An entry reads place, node, f, g, h, with places counted from 1: {1, B, 116, 58, 58} is B in
    // first place, 58 from the start and 58 from the goal.
    struct Case {
        std::int32_t Step;
        TEntries Open;
        const char* Text;
    };
    // Expanding A at step 2 does not improve B, since the way through A would cost 50 + 30 = 80
    // against the 58 it has.
    const Case cases[] = {
        {0, {{1, S, 0, 0, 0}}, "Schritt 0 von 2: der Start 0 auf der offenen Liste"},
        // Sorted by f, the lowest last: A is expanded next.
        {1, {{1, B, 116, 58, 58}, {2, A, 100, 50, 50}}, "Schritt 1 von 2: Knoten 0 expandiert"},
        // B keeps its g of 58 from S; G came on with f 100.
        {2, {{1, B, 116, 58, 58}, {2, G, 100, 100, 0}}, "Schritt 2 von 2: Knoten 1 expandiert"},
    };
    for (const Case& c : cases) {
        Follow.GoTo(c.Step);
        EXPECT_EQ(Follow.OpenList(), c.Open) << "step " << c.Step;
        EXPECT_EQ(GermanOf(Follow.StepText()), c.Text);
    }
    // The last step is the search's own end.
    std::vector<std::int32_t> listed;
    // The loop above leaves the replay at step 2, so this list can be held against the one the
    // search left on the plate.
    for (const TEntry& e : Follow.OpenList())
        listed.push_back(e.Node);
    EXPECT_EQ(listed, Indices(Plate, Plate.Search.FOpenList));
}

TEST_F(FollowedSearch, StepsStayWithinTheSearch) {
    ASSERT_TRUE(Follow.Enter(Plate));
    // The reference stays on Follow's own replay, so moves made through Follow show up here.
    const TSearchReplay& replay = *Follow.Replay();
    EXPECT_EQ(replay.Step(), 2) << "it starts at the end";
    Follow.Forward();
    EXPECT_EQ(replay.Step(), 2) << "past the end";
    Follow.Back();
    EXPECT_EQ(replay.Step(), 1);
    EXPECT_EQ(replay.Current(), S);
    Follow.Back();
    Follow.Back();
    EXPECT_EQ(replay.Step(), 0) << "past the start";
    EXPECT_EQ(Follow.OpenList(), (TEntries{{1, S, 0, 0, 0}}));
    Follow.Forward();
    EXPECT_EQ(Follow.OpenList(), (TEntries{{1, B, 116, 58, 58}, {2, A, 100, 50, 50}}));
    // Targets out of range are clamped, not refused: -5 lands on step 0 and 99 on the last step,
    // 2.
    Follow.GoTo(-5);
    EXPECT_EQ(replay.Step(), 0);
    Follow.GoTo(99);
    EXPECT_EQ(replay.Step(), 2);
    EXPECT_EQ(GermanOf(Follow.ModeText()), "Modus: Suche verfolgen (Inspektor), Schritt 2 von 2");
}

TEST_F(FollowedSearch, PlayRestartsFromTheEndAndStopsThere) {
    ASSERT_TRUE(Follow.Enter(Plate));
    // Entering leaves the replay at the end, where play has nothing left to show, so it goes back
    // to step 0 first.
    Follow.TogglePlay();
    EXPECT_TRUE(Follow.Playing());
    EXPECT_EQ(Follow.Replay()->Step(), 0);
    std::vector<std::int32_t> steps;
    // The bound of 10 ticks keeps a play that does not stop from hanging the test.
    for (int tick = 0; tick < 10 && Follow.Playing(); ++tick) {
        Follow.PlayStep();
        steps.push_back(Follow.Replay()->Step());
    }
    // The end shows for one tick before the play stops.
    EXPECT_EQ(steps, (std::vector<std::int32_t>{1, 2, 2}));
    EXPECT_FALSE(Follow.Playing());
    // Halted midway, it goes on from there.
    Follow.GoTo(1);
    Follow.TogglePlay();
    Follow.TogglePlay();
    EXPECT_FALSE(Follow.Playing());
    EXPECT_EQ(Follow.Replay()->Step(), 1);
    Follow.TogglePlay();
    // Leaving in the middle of a play has to end the play as well as the following.
    Follow.Leave();
    EXPECT_FALSE(Follow.Playing());
    EXPECT_FALSE(Follow.Following());
}

TEST_F(FollowedSearch, PlayPaceIsTheFramePace) {
    // The interval is 1000 ms divided by the rate, cut to whole milliseconds: 1000 / 60 = 16.67
    // gives 16. A rate of 0 gives 0.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {60, 16}, {2, 500}};
    for (const auto& [framesPerSecond, interval] : cases) {
        Follow.SetPlayFramesPerSecond(framesPerSecond);
        EXPECT_EQ(Follow.PlayIntervalMilliseconds(), interval) << framesPerSecond;
    }
}

TEST_F(FollowedSearch, OnlyTheTracedFrameCanBeFollowed) {
    // A frame since, untraced: its search is not the trace's.
    Plate.SetSearchTrace(Follow.SetTracing(false));
    // Counting up by hand stands for a frame that ran without a trace.
    ++Plate.FrameCount;
    Follow.FrameRan(Plate);
    EXPECT_FALSE(Follow.HasTraceOf(Plate));
    EXPECT_FALSE(Follow.Enter(Plate));
    EXPECT_FALSE(Follow.Following());
    EXPECT_EQ(GermanOf(Follow.ModeText()), "Modus: Lauf");
    EXPECT_TRUE(Follow.OpenList().empty());
    EXPECT_EQ(GermanOf(Follow.StepText()), "");
    // Nodes added since leave the trace behind.
    TExplorerFollow other;
    Plate.SetSearchTrace(other.SetTracing(true));
    SearchRoute(Plate);
    other.FrameRan(Plate);
    EXPECT_TRUE(other.HasTraceOf(Plate));
    // No frame runs in between, so the added node alone has to make the trace outdated.
    PlaceNode(Plate, 400, 300);
    EXPECT_FALSE(other.HasTraceOf(Plate));
}

TEST_F(FollowedSearch, SelectedNodeIsFoundInTheOpenList) {
    ASSERT_TRUE(Follow.Enter(Plate));
    Follow.Select(G);
    // This is an index from 0, unlike the entry's place: at step 2 G has place 2 and index 1.
    EXPECT_EQ(Follow.SelectedEntry(), 1);
    Follow.Select(S);
    EXPECT_EQ(Follow.SelectedEntry(), -1) << "closed, not listed";
    Follow.Leave();
    EXPECT_EQ(Follow.Selected(), -1);
}

TEST_F(FollowedSearch, NodeAtAPointWithinReach) {
    struct Case {
        std::int32_t X, Y, Node;
    };
    const Case cases[] = {
        {100, 100, S},
        {108, 100, S},
        {109, 100, -1},
        // Rounded distances: 8.49 is within reach, 9.22 is not.
        {106, 106, S},
        {106, 107, -1},
        // B lies 30 below A: halfway both are out of reach.
        {150, 115, -1},
        {150, 108, A},
        {150, 122, B},
        {-3, -3, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NodeAt(Plate, c.X, c.Y), c.Node) << "(" << c.X << ", " << c.Y << ")";
    // Between two nodes 10 apart, equally near: the first.
    PlaceNode(Plate, 300, 300);
    // The new nodes get the indices 4 and 5. At x = 305 both are 5 away and the lower index wins;
    // at 306 it is 6 against 4, and the nearer one wins.
    PlaceNode(Plate, 310, 300);
    EXPECT_EQ(NodeAt(Plate, 305, 300), 4);
    EXPECT_EQ(NodeAt(Plate, 306, 300), 5);
}

TEST_F(FollowedSearch, NodeLinesTellCostsAndStateAtTheStep) {
    ASSERT_TRUE(Follow.Enter(Plate));
    Follow.GoTo(1);
    EXPECT_EQ(
        German(NodeLines(Plate, A, Follow.Replay())),
        (std::vector<std::string>{"Knoten 1 bei (150, 100)\nRolle: gewöhnlich",
                                  "FCostSoFar (g): 50\nFCostToGoal (h): 50\nFCostTotal (f): 100\n"
                                  "offen, Platz 2 von 2",
                                  "Nachbarn: 3", "stärkste Markierung: keine"}));
    const std::vector<std::string> goal = German(NodeLines(Plate, G, Follow.Replay()));
    ASSERT_EQ(goal.size(), 4u);
    EXPECT_EQ(goal[0], "Knoten 3 bei (200, 100)\nRolle: Ziel");
    // The state is the last line of the costs text, so only what follows the final line break is
    // compared. G is listed once A is expanded at step 2, hence not reached at step 1.
    EXPECT_EQ(goal[1].substr(goal[1].rfind('\n') + 1), "nicht erreicht");
    const std::vector<std::string> start = German(NodeLines(Plate, S, Follow.Replay()));
    EXPECT_EQ(start[1].substr(start[1].rfind('\n') + 1), "geschlossen");
    // Without a followed search: where the node is and what it holds.
    EXPECT_EQ(NodeLines(Plate, S, nullptr).size(), 3u);
    // Valid indices are 0 to 3, so 4 is the first one past the end.
    EXPECT_TRUE(NodeLines(Plate, 4, Follow.Replay()).empty());
    EXPECT_TRUE(NodeLines(Plate, -1, nullptr).empty());
}

} // namespace

/*
 * Checks the route search on small hand-built plates: the order in which the open list's sort
 * leaves ties, the costs, parents and flags that a search writes into the nodes, and the trace
 * that replays it step by step. The fixtures place nodes, link them and name the two ends;
 * SearchRoute then runs and the tests read its results from the nodes and from Plate.Search. Nodes
 * are addressed by the order in which they were placed, so placing comes before linking and before
 * choosing the ends. The last part repeats this with markings on the links, which make marked ways
 * cheaper.
 */
#include "plate/FrameStep.h"
#include "plate/PlateDump.h"
#include "route/OpenListSort.h"
#include "route/SearchReplay.h"
#include "testing/PlateTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Ints = std::vector<std::int32_t>;

struct TEntry {
    char Name;
    std::int32_t Total;
};

// Takes the list by value and returns the names alone, so that entries with equal totals can still
// be told apart: X and Y, both 7, come back as "YX".
std::string Sorted(std::vector<TEntry> list) {
    SortOpenList(list, [](const TEntry& a, const TEntry& b) {
        return CompareByTotalCost(a.Total, b.Total);
    });
    std::string names;
    for (const TEntry& e : list)
        names += e.Name;
    return names;
}

TEST(OpenListSortTest, TiesEndInTheOrderOfTheSortProcedure) {
    struct Case {
        std::vector<TEntry> List;
        std::string Expected;
    };
    // The sort is not stable: three equal entries come out reversed, four as RSPQ. A library sort
    // in its place could satisfy the descending order and still change which of two equal nodes is
    // expanded first. The case "BAS" has the totals of the first expansion in WorkedSearch1: S 0,
    // A 50 + 50 and B 58 + 58.
    const Case cases[] = {
        {{{'X', 7}, {'Y', 7}}, "YX"},
        {{{'X', 7}, {'Y', 7}, {'Z', 7}}, "ZYX"},
        {{{'P', 10}, {'Q', 10}, {'R', 10}, {'S', 10}}, "RSPQ"},
        {{{'A', 9}, {'B', 4}, {'C', 9}, {'D', 4}, {'E', 6}}, "CAEDB"},
        {{{'A', 5}, {'B', 3}}, "AB"},
        {{{'B', 3}, {'A', 5}}, "AB"},
        {{}, ""},
        {{{'A', 1}}, "A"},
        {{{'A', 1}, {'B', 2}, {'C', 3}, {'D', 4}, {'E', 5}, {'F', 6}}, "FEDCBA"},
        {{{'S', 0}, {'A', 100}, {'B', 116}}, "BAS"},
        // Even lengths: the lower middle as pivot decides the ties.
        {{{'A', 1}, {'B', 2}, {'C', 1}, {'D', 2}}, "DBAC"},
        {{{'A', 2}, {'B', 2}, {'C', 3}, {'D', 1}}, "CBAD"},
        {{{'A', 5}, {'B', 5}, {'C', 2}, {'D', 8}, {'E', 5}, {'F', 2}, {'G', 8}, {'H', 5}},
         "DGAHEBCF"},
    };
    for (const Case& c : cases) {
        std::ostringstream input;
        for (const TEntry& e : c.List)
            input << e.Name << e.Total << ' ';
        EXPECT_EQ(Sorted(c.List), c.Expected) << "sorting [" << input.str() << "]";
    }
}

TEST(OpenListSortTest, CompareByTotalCostPutsTheLowestLast) {
    EXPECT_EQ(CompareByTotalCost(3, 5), 1);
    EXPECT_EQ(CompareByTotalCost(5, 5), 0);
    EXPECT_EQ(CompareByTotalCost(5, 3), -1);
    // A comparison by subtraction would overflow here, as INT32_MIN - INT32_MAX does not fit in 32
    // bits.
    EXPECT_EQ(CompareByTotalCost(INT32_MIN, INT32_MAX), 1);
}

TEST(OpenListSortTest, LongListsEndDescendingWithEveryEntryKept) {
    std::vector<TEntry> list;
    TRandom rng;
    // 300 entries share 40 possible totals, so there must be many ties.
    for (int i = 0; i < 300; ++i)
        list.push_back({static_cast<char>('a' + i % 26), rng.Random(40)});
    std::vector<TEntry> sorted = list;
    SortOpenList(sorted, [](const TEntry& a, const TEntry& b) {
        return CompareByTotalCost(a.Total, b.Total);
    });
    ASSERT_EQ(sorted.size(), list.size());
    // Starts at 1 because each entry is compared with the one before it.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        ASSERT_GE(sorted[i - 1].Total, sorted[i].Total) << "at " << i;
    // The descending order alone would also hold if one entry had been copied over another.
    // Counting how often each total occurs before and after the sort catches that.
    std::vector<int> countBefore(40), countAfter(40);
    for (std::size_t i = 0; i < list.size(); ++i) {
        ++countBefore[static_cast<std::size_t>(list[i].Total)];
        ++countAfter[static_cast<std::size_t>(sorted[i].Total)];
    }
    EXPECT_EQ(countBefore, countAfter);
}

// Nodes in collection order with their neighbour lists, start and goal set as
// PickEndpoints or a click would.
class RouteSearchTest : public ::testing::Test {
  protected:
    // The nodes get their indices in the order of the points, and Link, Ends and N rely on those
    // indices.
    void Place(std::initializer_list<std::array<std::int32_t, 2>> points) {
        for (const auto& p : points)
            PlaceNode(Plate, p[0], p[1]);
    }
    // Both ends are references taken from the node list, so the nodes have to be placed first.
    void Ends(std::int32_t start, std::int32_t goal) {
        Plate.Search.StartNode = Plate.FNodes.RefAt(start);
        Plate.Search.GoalNode = Plate.FNodes.RefAt(goal);
    }
    TAgent& N(std::int32_t i) { return Plate.FNodes[i]; }
    // Turns the stored reference back into a node index, which the tests can compare with the
    // numbers they placed.
    std::int32_t Parent(std::int32_t i) { return IndexOf(Plate, N(i).FParent); }
    Ints Open() { return Indices(Plate, Plate.Search.FOpenList); }
    Ints Path() { return Indices(Plate, Plate.Search.FPathList); }
    // The total is expected as g + h instead of being passed in, so a total left over from an
    // earlier scoring fails even when g and h are right.
    void ExpectCosts(std::int32_t i, std::int32_t g, std::int32_t h) {
        EXPECT_EQ(N(i).FCostSoFar, g) << "g of node " << i;
        EXPECT_EQ(N(i).FCostToGoal, h) << "h of node " << i;
        EXPECT_EQ(N(i).FCostTotal, g + h) << "f of node " << i;
    }

    TPlate Plate;
};

// These values are the placing order in WorkedSearch2. WorkedSearch1 has no C, so its goal is node
// 3 and not the 4 of G; its tests use plain numbers for it.
enum { S, A, B, C, G };

// S (100,100), A (150,100), B (150,130), G (200,100), attach distance 59.
class WorkedSearch1 : public RouteSearchTest {
  protected:
    // Links are entered by hand in both directions. S-A and A-G are 50 long, A-B is 30, and S-B
    // and B-G are 58 (the root of 50 * 50 + 30 * 30 is 58.3). S and G lie 100 apart, beyond the
    // attach distance, and stay unlinked.
    void SetUp() override {
        Place({{100, 100}, {150, 100}, {150, 130}, {200, 100}});
        Link(Plate, 0, {1, 2});
        Link(Plate, 1, {0, 2, 3});
        Link(Plate, 2, {0, 1, 3});
        Link(Plate, 3, {1, 2});
    }
};

// S scores A at 50 + 50 = 100 and B at 58 + 58 = 116, so A is expanded next. By way of A, node B
// would cost 50 + 30 = 80, which is worse than its 58, so g, h and parent must afterwards be what
// they were. G is discovered from A and ends the search while B is still open.
TEST_F(WorkedSearch1, RescoringRestoresTheOldValuesAndTheSearchStopsOnDiscovery) {
    Ends(0, 3);
    SearchRoute(Plate);
    EXPECT_EQ(Plate.Search.PathFound, 1);
    EXPECT_EQ(Open(), (Ints{2, 3})) << "open list [B, G]";
    // The path runs from the goal backwards and leaves out the start.
    EXPECT_EQ(Path(), (Ints{3, 1})) << "path [G, A]";
    ExpectCosts(1, 50, 50);
    ExpectCosts(2, 58, 58);
    ExpectCosts(3, 100, 0);
    EXPECT_EQ(Parent(2), 0) << "B keeps parent S: g 80 from A is worse than 58";
    EXPECT_EQ(Parent(3), 1);
    EXPECT_EQ(Parent(1), 0);
    EXPECT_TRUE(N(0).FClosed);
    EXPECT_TRUE(N(1).FClosed);
    EXPECT_FALSE(N(2).FClosed);
    EXPECT_FALSE(N(3).FClosed) << "the goal is never expanded";
    EXPECT_EQ(N(0).FRole, 1);
    EXPECT_EQ(N(3).FRole, 2);
    // The start gets no estimate: its h is 0 although G lies 100 away.
    ExpectCosts(0, 0, 0);
}

TEST_F(WorkedSearch1, ParentsOutliveLaterSearches) {
    Ends(0, 3);
    SearchRoute(Plate);
    // A start without neighbours: one iteration, no route, parents of the last search stay.
    N(2).FNeighbours.clear();
    // Node 2 still has parent 0 from the first search, and now becomes the start itself.
    Ends(2, 0);
    SearchRoute(Plate);
    EXPECT_EQ(Plate.Search.PathFound, 0);
    EXPECT_TRUE(Open().empty());
    EXPECT_TRUE(Path().empty());
    EXPECT_TRUE(N(2).FClosed);
    EXPECT_FALSE(N(1).FClosed);
    // Costs and closed flags are reset even on nodes this search does not reach.
    ExpectCosts(1, 0, 0);
    ExpectCosts(3, 0, 0);
    // A parent is not reset, so it does not show by itself that the latest search reached the
    // node; PathFound has to be looked at first.
    EXPECT_EQ(Parent(1), 0);
    EXPECT_EQ(Parent(2), 0);
    EXPECT_EQ(Parent(3), 1);
    EXPECT_EQ(N(2).FRole, 1);
    EXPECT_EQ(N(0).FRole, 2);
    EXPECT_EQ(N(3).FRole, 0) << "the old goal's role is reset";
}

TEST_F(WorkedSearch1, GoalNeighbourOfTheStartIsFoundInTheFirstExpansion) {
    Ends(0, 1);
    SearchRoute(Plate);
    EXPECT_EQ(Plate.Search.PathFound, 1);
    EXPECT_EQ(Path(), (Ints{1}));
    EXPECT_EQ(Parent(1), 0);
    // The other neighbour of S was still scored and put on the list.
    EXPECT_EQ(Open(), (Ints{2, 1}));
    ExpectCosts(2, 58, 30);
    EXPECT_FALSE(N(1).FClosed);
}

// The new node has no links. Without a goal to discover, the search goes on until the open list is
// empty, and by then all four linked nodes have been expanded.
TEST_F(WorkedSearch1, GoalOutsideTheStartsPartClosesThePart) {
    PlaceNode(Plate, 600, 400);
    Ends(0, 4);
    SearchRoute(Plate);
    EXPECT_EQ(Plate.Search.PathFound, 0);
    EXPECT_TRUE(Open().empty());
    EXPECT_TRUE(Path().empty());
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(N(i).FClosed) << "node " << i;
    EXPECT_FALSE(N(4).FClosed);
}

// The values set beforehand are ones a reset would wipe out, so their survival shows that nothing
// is touched when there is no start. PathFound also keeps its old 1, so it can describe an earlier
// search.
TEST_F(WorkedSearch1, NoStartNodeChangesNothing) {
    Plate.Search.GoalNode = Plate.FNodes.RefAt(3);
    N(1).FCostTotal = 77;
    N(1).FRole = 2;
    Plate.Search.FOpenList.push_back(Plate.FNodes.RefAt(2));
    Plate.Search.PathFound = 1;
    SearchRoute(Plate);
    EXPECT_EQ(N(1).FCostTotal, 77);
    EXPECT_EQ(N(1).FRole, 2);
    EXPECT_EQ(Open(), (Ints{2}));
    EXPECT_EQ(Plate.Search.PathFound, 1);
}

// S (100,150), A (130,190), B (130,110), C (160,150), G (210,150), attach distance 51.
class WorkedSearch2 : public RouteSearchTest {
  protected:
    // The four links around the diamond are 50 long (legs of 30 and 40), and so is C-G. S and C
    // lie 60 apart, beyond the attach distance of 51, so there is no short cut past A and B.
    void SetUp() override {
        Place({{100, 150}, {130, 190}, {130, 110}, {160, 150}, {210, 150}});
        Link(Plate, S, {A, B});
        Link(Plate, A, {S, C});
        Link(Plate, B, {S, C});
        Link(Plate, C, {A, B, G});
        Link(Plate, G, {C});
    }
};

// A and B tie at 50 + 89 = 139. A is expanded first and gives C a g of 100; B then offers the same
// 100 and takes C over, as equal cost is enough to replace a parent. A stricter comparison would
// give the path G, C, A.
TEST_F(WorkedSearch2, EqualCostTakesTheNewerParent) {
    Ends(S, G);
    SearchRoute(Plate);
    EXPECT_EQ(Plate.Search.PathFound, 1);
    EXPECT_EQ(Path(), (Ints{G, C, B}));
    EXPECT_EQ(Parent(C), B);
    EXPECT_EQ(Parent(G), C);
    ExpectCosts(A, 50, 89);
    ExpectCosts(B, 50, 89);
    ExpectCosts(C, 100, 50);
    ExpectCosts(G, 150, 0);
    EXPECT_EQ(Open(), (Ints{G}));
    for (std::int32_t i : {S, A, B, C})
        EXPECT_TRUE(N(i).FClosed) << "node " << i;
}

// The goal is noticed when it is discovered as a neighbour, and the start is already closed by
// then. PathFound 0 therefore does not mean that the two ends lie in separate parts.
TEST_F(WorkedSearch2, StartEqualToGoalClosesItsWholePart) {
    Ends(S, S);
    SearchRoute(Plate);
    EXPECT_EQ(Plate.Search.PathFound, 0);
    EXPECT_TRUE(Open().empty());
    EXPECT_TRUE(Path().empty());
    // The goal's role wins over the start's on the shared node.
    EXPECT_EQ(N(S).FRole, 2);
    for (std::int32_t i : {S, A, B, C, G})
        EXPECT_TRUE(N(i).FClosed) << "node " << i;
    // Closed in the order S, A, B, C, G: B after A, so C's parent is B.
    EXPECT_EQ(Parent(A), S);
    EXPECT_EQ(Parent(B), S);
    EXPECT_EQ(Parent(C), B);
    EXPECT_EQ(Parent(G), C);
    // The estimates are measured to S, the goal here: C lies 60 from it and G 110.
    ExpectCosts(C, 100, 60);
    ExpectCosts(G, 150, 110);
}

TEST_F(WorkedSearch2, AnEdgeCountsWithItsDistanceAtSearchTime) {
    // G moved far away after the scan: still C's neighbour, at its new distance.
    N(G).SetFX(700);
    Ends(S, G);
    SearchRoute(Plate);
    EXPECT_EQ(Plate.Search.PathFound, 1);
    EXPECT_EQ(Path(), (Ints{G, C, B}));
    // C at x 160 is now 540 from G, on top of the 100 it takes to reach C.
    ExpectCosts(G, 640, 0);
}

// The replay's last step against the state the search itself left.
void ExpectReplayEndsAsTheSearch(const TPlate& plate, const TSearchTrace& trace) {
    TSearchReplay replay(trace);
    replay.GoTo(replay.Steps());
    EXPECT_EQ(replay.OpenList(), Indices(plate, plate.Search.FOpenList));
    // Without a route the replay has to give an empty one, whatever the path list holds.
    EXPECT_EQ(replay.Route(),
              plate.Search.PathFound == 1 ? Indices(plate, plate.Search.FPathList) : Ints{});
    // Stops here on a mismatch, since the loop indexes both sides by the trace's count.
    ASSERT_EQ(trace.NodeCount, plate.FNodes.Count());
    for (std::int32_t i = 0; i < trace.NodeCount; ++i) {
        const TAgent& n = plate.FNodes[i];
        const TSearchReplay::TNodeState& r = replay.Node(i);
        EXPECT_EQ(r.Closed, n.FClosed) << "node " << i;
        EXPECT_EQ(r.CostSoFar, n.FCostSoFar) << "node " << i;
        EXPECT_EQ(r.CostTotal, n.FCostTotal) << "node " << i;
        // Nodes keep parents from earlier searches, while the replay knows those of this one.
        // Where it has none, there is nothing to compare.
        if (r.Parent >= 0) {
            EXPECT_EQ(r.Parent, IndexOf(plate, n.FParent)) << "node " << i;
        }
    }
}

TEST_F(WorkedSearch1, TraceReplaysTheExpansionsStepByStep) {
    // Here the goal is node 3.
    const std::int32_t goal = 3;
    TSearchTrace trace;
    // The plate writes into this trace through the pointer, so it has to be set before the search
    // and the trace must still exist while the search runs.
    Plate.SetSearchTrace(&trace);
    Ends(S, goal);
    SearchRoute(Plate);
    TSearchReplay replay(trace);
    EXPECT_EQ(replay.ExpansionOrder(), (Ints{S, A}));
    // A new replay stands at step 0, before the first expansion, with the start alone on the list.
    // GoTo(n) then shows the state after n expansions.
    EXPECT_EQ(replay.OpenList(), (Ints{S}));
    replay.GoTo(1);
    EXPECT_EQ(replay.Current(), S);
    EXPECT_EQ(replay.OpenList(), (Ints{B, A})) << "sorted [B, A, S], S removed";
    replay.GoTo(2);
    EXPECT_EQ(replay.Current(), A);
    EXPECT_EQ(replay.Node(B).CostSoFar, 58) << "B kept g 58 from S";
    EXPECT_EQ(replay.Node(B).Parent, S);
    // Going back must undo the list and the current node as well, so the steps can be visited in
    // any order.
    replay.GoTo(0);
    EXPECT_EQ(replay.Current(), -1);
    EXPECT_EQ(replay.OpenList(), (Ints{S})) << "back to the start";
    ExpectReplayEndsAsTheSearch(Plate, trace);
}

TEST_F(WorkedSearch2, TraceListsTheExpansionsInTheSearchsOrder) {
    struct Case {
        std::int32_t Start, Goal;
        Ints Expansions;
    };
    const Case cases[] = {{S, G, {S, A, B, C}}, {S, S, {S, A, B, C, G}}};
    for (const Case& c : cases) {
        TSearchTrace trace;
        // The trace of the round before is gone by now, so the plate is given the new one before
        // it searches again.
        Plate.SetSearchTrace(&trace);
        Ends(c.Start, c.Goal);
        SearchRoute(Plate);
        TSearchReplay replay(trace);
        EXPECT_EQ(replay.ExpansionOrder(), c.Expansions) << "goal " << c.Goal;
        replay.GoTo(2);
        if (c.Goal == G) {
            // S and A are expanded by now; C at 100 + 50 = 150 stands before B at 139, which is
            // next.
            EXPECT_EQ(replay.OpenList(), (Ints{C, B}));
        }
        ExpectReplayEndsAsTheSearch(Plate, trace);
    }
}

TEST(SearchTraceTest, TracedFramesGiveTheSameDumpAndReplayToTheirEnd) {
    TPlate plain, traced;
    TSearchTrace trace;
    traced.SetSearchTrace(&trace);
    // Both plates get the same click, so tracing is the one difference between them.
    for (TPlate* plate : {&plain, &traced})
        plate->Button_CreateClick("80");
    for (int frame = 0; frame < 40; ++frame) {
        plain.Frame();
        traced.Frame();
        ASSERT_EQ(DumpPlate(traced), DumpPlate(plain)) << "after frame " << frame;
        // One trace serves all 40 frames, so after each frame it must describe the latest search
        // and nothing from earlier ones.
        ExpectReplayEndsAsTheSearch(traced, trace);
    }
}

TEST(PickEndpointsTest, StartThenGoalFromTheSharedGenerator) {
    TPlate plate;
    for (int i = 0; i < 7; ++i)
        PlaceNode(plate, 20 * i, 30);
    for (int round = 0; round < 20; ++round) {
        // A copy of the generator predicts the draws without using up the plate's own numbers. The
        // start has to be drawn first, or the two ends would be swapped.
        TRandom expected = plate.Rng;
        const std::int32_t start = expected.Random(7);
        const std::int32_t goal = expected.Random(7);
        PickEndpoints(plate);
        EXPECT_EQ(IndexOf(plate, plate.Search.StartNode), start);
        EXPECT_EQ(IndexOf(plate, plate.Search.GoalNode), goal);
        EXPECT_EQ(plate.FNodes[goal].FRole, 2);
        // When both draws give the same node, its role is 2, as the goal check above expects.
        if (start != goal) {
            EXPECT_EQ(plate.FNodes[start].FRole, 1);
        }
        // Equal seeds show that exactly these two draws were made, so later random events do not
        // shift.
        EXPECT_EQ(plate.Rng.RandSeed, expected.RandSeed);
    }
}

} // namespace

namespace trails {

// A separate namespace lets the same names be used again with other values: there is no C here, so
// G is 3.
enum { S, A, B, G };

// S (100,100) to G (300,100): straight on through A (200,100), 100 + 100, or round through
// B (200,180), 128 + 128, whose links carry marking 5 (S toward B, G toward B: a trail serves
// both ways). A's marking toward S is below 0 and counts as none. With D = 100 + 5 N:
//   f(A) = 100 + Round(10000 / D),   f(B) = Round(12800 / D) + Round(12800 / D).
class TrailSearch : public RouteSearchTest {
  protected:
    void SetUp() override {
        Place({{100, 100}, {200, 100}, {200, 180}, {300, 100}});
        Link(Plate, S, {A, B});
        Link(Plate, A, {S, G});
        Link(Plate, B, {S, G});
        Link(Plate, G, {A, B});
        N(S).FMarks.Set(B, 5.0);
        N(G).FMarks.Set(B, 5.0);
        N(A).FMarks.Set(S, -3.0);
        Ends(S, G);
    }
};

// A and B are not linked to each other, so their costs stay as the start's expansion set them. The
// one with the lower total is expanded next and discovers G, which ends the search; that single
// comparison decides the path.
TEST_F(TrailSearch, AMarkedDetourWinsAboveAStrengthAndLosesBelowIt) {
    struct Case {
        std::int32_t Strength;
        // g and h of A and B after the start's expansion; the path the search takes.
        std::int32_t GA, HA, GB, HB;
        Ints Path;
    };
    const Case cases[] = {
        // D = 100: the plain search.
        {0, 100, 100, 128, 128, {G, A}},
        // D = 150: A 100 + Round(66.67) = 167 beats B Round(85.33) + 85 = 170.
        {10, 100, 67, 85, 85, {G, A}},
        // D = 155: A 100 + Round(64.52) = 165 beats B Round(82.58) + 83 = 166.
        {11, 100, 65, 83, 83, {G, A}},
        // D = 160: B Round(80) + 80 = 160 beats A 100 + Round(62.5) = 162 (the half to even).
        {12, 100, 62, 80, 80, {G, B}},
        // D = 5100: the marked links cost next to nothing.
        {1000, 100, 2, 3, 3, {G, B}},
    };
    // The same plate is searched at each strength, so this also needs the costs of the round
    // before to be reset.
    for (const Case& c : cases) {
        Plate.TrailStrength = c.Strength;
        SearchRoute(Plate);
        EXPECT_EQ(Plate.Search.PathFound, 1) << "strength " << c.Strength;
        ExpectCosts(A, c.GA, c.HA);
        ExpectCosts(B, c.GB, c.HB);
        EXPECT_EQ(Path(), c.Path) << "strength " << c.Strength;
    }
}

TEST_F(TrailSearch, TheEstimateShrinksWithThePlatesLargestMarking) {
    // A marking of 20 anywhere, here past the node count, sets D = 100 + 20 N for every estimate;
    // the links' own markings still set their costs.
    N(A).FMarks.SetLength(10);
    N(A).FMarks.Set(9, 20.0);
    Plate.TrailStrength = 10;
    // Dividing by the largest marking keeps the estimate, apart from rounding, at or below what
    // any chain of links could cost. An estimate with the plain distance could be too high once
    // marked links get cheaper.
    SearchRoute(Plate);
    // h(A) = Round(10000 / 300) = 33, h(B) = Round(12800 / 300) = 43; g(B) = Round(12800 / 150).
    ExpectCosts(A, 100, 33);
    ExpectCosts(B, 85, 43);
}

TEST(TrailCostsTest, EachStepRoundsAsTheExtendedArithmetic) {
    struct Case {
        std::int32_t D, Strength;
        double Mark;
        std::int32_t Cost;
    };
    // Halves go to the even neighbour: 12500 / 200 = 62.5 gives 62, while 12700 / 200 = 63.5 gives
    // 64. Rounding halves up would give 63 for the first. A strength or a marking of 0 leaves the
    // distance as it is.
    const Case cases[] = {
        {125, 0, 7.5, 125},     {125, 100, 1.0, 62}, {127, 100, 1.0, 64},    {100, 1000, 0.5, 17},
        {100, 1000, 1000.0, 0}, {0, 500, 2.0, 0},    {90, 3, 1.0 / 3.0, 89}, {1, 1000, 0.0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTrailCosts::Scaled(c.D, TTrailCosts::Divisor(c.Strength, c.Mark)), c.Cost)
            << c.D << " at " << c.Strength << " % over marking " << c.Mark;
}

} // namespace trails

#include "plate/FrameComparison.h"
#include "plate/FrameStep.h"
#include "plate/PlateDump.h"
#include "route/RouteSearch.h"
#include "testing/PlateTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ints = std::vector<std::int32_t>;

constexpr TCompareOrder Dijkstra = TCompareOrder::Dijkstra;
constexpr TCompareOrder AStar = TCompareOrder::AStar;
constexpr TCompareOrder Greedy = TCompareOrder::Greedy;

// A scene of nodes with hand-made neighbour lists; the plate's own search runs on it as a
// frame's would, then the comparison.
class CompareScene : public ::testing::Test {
  protected:
    void Place(std::initializer_list<std::array<std::int32_t, 2>> points) {
        for (const auto& p : points)
            PlaceNode(Plate, p[0], p[1]);
    }
    void Run(std::int32_t start, std::int32_t goal) {
        Plate.Search.StartNode = Plate.FNodes.RefAt(start);
        Plate.Search.GoalNode = Plate.FNodes.RefAt(goal);
        SearchRoute(Plate);
        Plate.Search.FrameSearched = true;
        ASSERT_TRUE(Comparison.Compare(Plate));
    }
    const TCompareRow& Row(TCompareOrder order) const {
        return Comparison.Rows()[static_cast<std::size_t>(order) + 1];
    }
    const TCompareRow& OwnRow() const { return Comparison.Rows()[0]; }

    struct Expected {
        TCompareOrder Order;
        TRouteFigures Figures;
        Ints Route;
        Ints Closed;
    };
    void ExpectSearches(std::initializer_list<Expected> cases) {
        for (const Expected& c : cases) {
            const TCompareSearch& search = Comparison.Search(c.Order);
            const std::string name(CompareOrderName(c.Order));
            EXPECT_EQ(Row(c.Order).Search, name);
            EXPECT_EQ(Row(c.Order).Figures, c.Figures) << name;
            EXPECT_EQ(search.Route(), c.Route) << name;
            EXPECT_EQ(search.ClosedNodes(), c.Closed) << name;
        }
    }

    TPlate Plate;
    TFrameComparison Comparison;
};

enum { S, A, Z, G };

// A, Z and G lie on a diagonal: the edges A-Z and Z-G round down (42.43 each) while the
// estimate from A to G rounds up (84.85), so Z's f (144) is below A's (145). The plate's own
// search takes G as soon as expanding A reaches it, at 145; taking G from the open set only
// after Z has been expanded gives 144.
class RoundingScene : public CompareScene {
  protected:
    void SetUp() override {
        Place({{40, 100}, {100, 100}, {130, 130}, {160, 160}});
        Link(Plate, S, {A});
        Link(Plate, A, {S, Z, G});
        Link(Plate, Z, {A, G});
        Link(Plate, G, {A, Z});
    }
};

TEST_F(RoundingScene, OwnSearchStopsOnDiscoveryWhereDijkstraAndTextbookAStarGoOn) {
    Run(S, G);
    EXPECT_EQ(OwnRow().Search, "specified");
    EXPECT_EQ(OwnRow().Figures, (TRouteFigures{true, 2, 145, 2, 3}));
    ExpectSearches({
        {Dijkstra, {true, 3, 144, 4, 2}, {S, A, Z, G}, {S, A, Z, G}},
        {AStar, {true, 3, 144, 4, 2}, {S, A, Z, G}, {S, A, Z, G}},
        // Greedy takes G (h 0) before Z and keeps the parent G got first.
        {Greedy, {true, 2, 145, 3, 2}, {S, A, G}, {S, A, G}},
    });
}

TEST_F(RoundingScene, NoRouteWhenNoListLeadsToTheGoal) {
    // G still lists Z, but no node lists G.
    Link(Plate, A, {S, Z});
    Link(Plate, Z, {A});
    Run(S, G);
    EXPECT_EQ(OwnRow().Figures, (TRouteFigures{false, 0, 0, 3, 2}));
    for (TCompareOrder order : TFrameComparison::Orders)
        ExpectSearches({{order, {false, 0, 0, 3, 1}, {}, {S, A, Z}}});
}

TEST_F(RoundingScene, StartEqualToGoalIsFoundWithoutTakingANode) {
    Run(A, A);
    EXPECT_EQ(OwnRow().Figures.Found, false) << "the plate's own search never finds its start";
    for (TCompareOrder order : TFrameComparison::Orders)
        ExpectSearches({{order, {true, 0, 0, 0, 1}, {A}, {}}});
}

TEST_F(RoundingScene, RowsAsCsv) {
    Run(S, G);
    EXPECT_EQ(CompareCsvHeader(), "frame,search,start,goal,found,hops,length,expanded,open_peak\n");
    EXPECT_EQ(CompareCsvRows(Comparison), "0,specified,0,3,1,2,145,2,3\n"
                                          "0,dijkstra,0,3,1,3,144,4,2\n"
                                          "0,astar,0,3,1,3,144,4,2\n"
                                          "0,greedy,0,3,1,2,145,3,2\n");
}

TEST_F(RoundingScene, NoRowsWithoutASearchOrWithAnEndGone) {
    EXPECT_FALSE(Comparison.Compare(Plate)) << "no frame has run";
    EXPECT_EQ(CompareCsvRows(Comparison), "");
    for (std::int32_t i = 0; i < 10; ++i)
        PlaceNode(Plate, 700, 20 * i);
    Run(S, 13);
    Plate.Button_DeleteClick();
    EXPECT_FALSE(Comparison.Compare(Plate)) << "the goal was deleted";
    EXPECT_FALSE(Comparison.HasRows());
    EXPECT_EQ(CompareCsvRows(Comparison), "");
}

TEST_F(RoundingScene, EndsOrListEntriesOutsideTheCollectionGiveNoRouteThroughThem) {
    TCompareSearch search(AStar);
    const std::pair<std::int32_t, std::int32_t> ends[] = {{-1, G}, {S, 4}, {S, -1}, {99, S}};
    for (auto [start, goal] : ends) {
        search.Search(Plate.FNodes, start, goal);
        EXPECT_EQ(search.Figures(), TRouteFigures{}) << start << " to " << goal;
        EXPECT_TRUE(search.Route().empty());
    }
    Plate.FNodes[A].FNeighbours.push_back({7, 1});
    Plate.FNodes[A].FNeighbours.push_back({-3, 1});
    search.Search(Plate.FNodes, S, G);
    EXPECT_EQ(search.Figures(), (TRouteFigures{true, 3, 144, 4, 2}));
}

// S (100,150), A (130,190), B (130,110), C (160,150), G (210,150): A and B are alike, each 50
// from S and 89 from G.
class TieScene : public CompareScene {
  protected:
    enum { S, A, B, C, G };
    void SetUp() override {
        Place({{100, 150}, {130, 190}, {130, 110}, {160, 150}, {210, 150}});
        Link(Plate, S, {A, B});
        Link(Plate, A, {S, C});
        Link(Plate, B, {S, C});
        Link(Plate, C, {A, B, G});
        Link(Plate, G, {C});
    }
};

TEST_F(TieScene, TiesGoToTheLowerIndexAndAnEqualCostKeepsTheParent) {
    Run(S, G);
    // The plate's own search takes the newer parent on an equal g; these keep the first.
    EXPECT_EQ(Plate.Search.FPathList,
              (std::vector{Plate.FNodes.RefAt(G), Plate.FNodes.RefAt(C), Plate.FNodes.RefAt(B)}));
    ExpectSearches({
        {Dijkstra, {true, 3, 150, 5, 2}, {S, A, C, G}, {S, A, B, C, G}},
        // B's f (139) is below C's (150), so B is closed before C.
        {AStar, {true, 3, 150, 5, 2}, {S, A, C, G}, {S, A, B, C, G}},
        // C's h (50) is below B's (89): greedy goes on from A and never closes B.
        {Greedy, {true, 3, 150, 4, 2}, {S, A, C, G}, {S, A, C, G}},
    });
}

// Random plates: the routes against the graph they were found on.

// Shortest distances from start by relaxing every list until nothing changes: slow, but
// sharing nothing with the searches under test.
std::vector<std::int64_t> ShortestFrom(const TNodeList& nodes, std::int32_t start) {
    constexpr std::int64_t None = std::numeric_limits<std::int64_t>::max();
    std::vector<std::int64_t> dist(static_cast<std::size_t>(nodes.Count()), None);
    dist[static_cast<std::size_t>(start)] = 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (std::int32_t i = 0; i < nodes.Count(); ++i) {
            const std::int64_t d = dist[static_cast<std::size_t>(i)];
            if (d == None)
                continue;
            for (const TNeighbour& e : nodes[i].FNeighbours) {
                const std::int64_t via = d + EdgeCost(nodes[i], nodes[e.Index]);
                if (via < dist[static_cast<std::size_t>(e.Index)]) {
                    dist[static_cast<std::size_t>(e.Index)] = via;
                    changed = true;
                }
            }
        }
    }
    return dist;
}

// A route, start first: a walk along the lists from start to goal, with its figures.
void ExpectWalk(const TNodeList& nodes, const Ints& route, std::int32_t start, std::int32_t goal,
                const TRouteFigures& figures, const std::string& what) {
    ASSERT_FALSE(route.empty()) << what;
    EXPECT_EQ(route.front(), start) << what;
    EXPECT_EQ(route.back(), goal) << what;
    std::int64_t length = 0;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const TAgent& from = nodes[route[i - 1]];
        const bool linked = std::any_of(from.FNeighbours.begin(), from.FNeighbours.end(),
                                        [&](const TNeighbour& e) { return e.Index == route[i]; });
        EXPECT_TRUE(linked) << what << ": no link from " << route[i - 1] << " to " << route[i];
        length += EdgeCost(from, nodes[route[i]]);
    }
    EXPECT_EQ(figures.Hops, static_cast<std::int32_t>(route.size()) - 1) << what;
    EXPECT_EQ(figures.Length, length) << what;
}

// The plate's own route, start first.
Ints OwnRoute(const TPlate& plate, std::int32_t start) {
    Ints route = Indices(plate, plate.Search.FPathList);
    route.push_back(start);
    std::reverse(route.begin(), route.end());
    return route;
}

void ExpectFrameComparison(const TPlate& plate, const TFrameComparison& comparison) {
    const std::int32_t start = comparison.Start();
    const std::int32_t goal = comparison.Goal();
    const std::string frame = "frame " + std::to_string(plate.FrameCount);
    const std::vector<std::int64_t> shortest = ShortestFrom(plate.FNodes, start);
    const bool reachable =
        shortest[static_cast<std::size_t>(goal)] != std::numeric_limits<std::int64_t>::max();
    const TRouteFigures& dijkstra = comparison.Search(Dijkstra).Figures();
    ASSERT_EQ(dijkstra.Found, reachable) << frame;
    if (reachable) {
        EXPECT_EQ(dijkstra.Length, shortest[static_cast<std::size_t>(goal)]) << frame;
    }
    const TRouteFigures& own = comparison.Rows()[0].Figures;
    if (own.Found) {
        ExpectWalk(plate.FNodes, OwnRoute(plate, start), start, goal, own, frame + " own");
        EXPECT_GE(own.Length, dijkstra.Length) << frame;
    }
    for (TCompareOrder order : TFrameComparison::Orders) {
        const TCompareSearch& search = comparison.Search(order);
        const std::string what = frame + ' ' + std::string(CompareOrderName(order));
        EXPECT_EQ(search.Figures().Found, reachable) << what;
        EXPECT_EQ(search.Figures().Expanded, static_cast<std::int32_t>(search.ClosedNodes().size()))
            << what;
        if (!search.Figures().Found)
            continue;
        ExpectWalk(plate.FNodes, search.Route(), start, goal, search.Figures(), what);
        EXPECT_GE(search.Figures().Length, dijkstra.Length) << what;
    }
}

TEST(CompareRandomPlates, EveryRouteAWalkAlongLinksAndNoneShorterThanDijkstras) {
    for (const char* count : {"30", "150", "400"}) {
        TPlate plate;
        plate.Button_CreateClick(count);
        TFrameComparison comparison;
        for (int frame = 0; frame < 120; ++frame) {
            plate.Frame();
            ASSERT_TRUE(comparison.Compare(plate));
            ExpectFrameComparison(plate, comparison);
            if (HasFailure())
                return;
        }
    }
}

TEST(CompareRandomPlates, ComparingChangesNoDump) {
    TPlate plain, compared;
    for (TPlate* plate : {&plain, &compared})
        plate->Button_CreateClick("200");
    TFrameComparison comparison;
    for (int frame = 0; frame < 150; ++frame) {
        plain.Frame();
        compared.Frame();
        comparison.Compare(compared);
        ASSERT_EQ(DumpPlate(compared), DumpPlate(plain)) << "after frame " << frame;
    }
}

} // namespace

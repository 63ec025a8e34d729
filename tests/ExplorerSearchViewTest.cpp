/*
 * Checks which layers the overlay draws for a search, in which order, colour and shape, and at
 * which points. The fixture runs one traced search on the four nodes and compares it with other
 * searches, then the tests vary three inputs: a followed replay, the switch for the plate's own
 * search, and the chosen comparison row. Expected points keep the order of the lists they come
 * from, so a changed order fails as well as a wrong point.
 */
#include "session/ExplorerSearchView.h"

#include "FourNodeSearch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TPoints = std::vector<TPlatePoint>;

const TPlatePoint PS{100, 100}, PA{150, 100}, PB{150, 130}, PG{200, 100};

class OverlayOfTheSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        PlaceFourNodes(Plate);
        Plate.SetSearchTrace(&Trace);
        SearchAsAFrame(Plate);
        Comparison.Compare(Plate);
    }

    // The overlay's layers as colour, shape and points.
    std::vector<TOverlayLayer> Overlay(const TSearchReplay* followed, bool on, int chosen) const {
        return ExplorerOverlay(Plate, followed, on, &Comparison, chosen);
    }

    TPlate Plate;
    TSearchTrace Trace;
    TFrameComparison Comparison;
};

void ExpectLayers(const std::vector<TOverlayLayer>& layers,
                  const std::vector<TOverlayLayer>& expected, const char* what) {
    // A different count leaves this helper at once, which keeps the loop from indexing past the
    // shorter list. The calling test goes on.
    ASSERT_EQ(layers.size(), expected.size()) << what;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        EXPECT_EQ(layers[i].Color, expected[i].Color) << what << ", layer " << i;
        EXPECT_EQ(layers[i].Shape, expected[i].Shape) << what << ", layer " << i;
        EXPECT_EQ(layers[i].At, expected[i].At) << what << ", layer " << i;
    }
}

constexpr std::uint32_t Pink = 0xCC79A7, SkyBlue = 0x56B4E9, Orange = 0xE69F00;
constexpr std::uint32_t BluishGreen = 0x009E73, Vermillion = 0xD55E00;
using enum TMarkShape;

TEST_F(OverlayOfTheSearch, ShowsWhatIsOnOrChosen) {
    // The plate's search: route goal first to the start, closed S and A, open B and G.
    const std::vector<TOverlayLayer> own = {{Pink, Line, {PG, PA, PS}},
                                            {SkyBlue, Ring, {PS, PA}},
                                            {Orange, Ring, {PB, PG}},
                                            {Pink, Square, {}}};
    ExpectLayers(Overlay(nullptr, false, -1), {}, "off");
    ExpectLayers(Overlay(nullptr, true, -1), own, "on");
    // Row 0 is the plate's own search, so choosing it draws the same layers as the switch does.
    ExpectLayers(Overlay(nullptr, false, 0), own, "own row chosen");
    // Dijkstra closes every node reached before the goal, nearest first.
    const std::vector<TOverlayLayer> dijkstra = {{BluishGreen, Line, {PG, PA, PS}},
                                                 {BluishGreen, Ring, {PS, PA, PB, PG}}};
    ExpectLayers(Overlay(nullptr, false, 1), dijkstra, "Dijkstra chosen");
    // The chosen row's layers come after the own ones, which gives 4 + 2 = 6 layers in a fixed
    // order.
    std::vector<TOverlayLayer> both = own;
    both.insert(both.end(), dijkstra.begin(), dijkstra.end());
    ExpectLayers(Overlay(nullptr, true, 1), both, "on, Dijkstra chosen over it");
    EXPECT_EQ(Overlay(nullptr, false, 3).front().Color, Vermillion);
    ExpectLayers(Overlay(nullptr, false, 4), {}, "no such row");
    ExpectLayers(ExplorerOverlay(Plate, nullptr, false, nullptr, 1), {}, "nothing compared");

    // A followed search at its first step: the start closed and just expanded, no route yet.
    TSearchReplay replay(Trace);
    // After step 1 only S is closed, and it is also the node marked by the square. The replay
    // brings its layers although the switch is off.
    replay.GoTo(1);
    ExpectLayers(
        Overlay(&replay, false, -1),
        {{Pink, Line, {}}, {SkyBlue, Ring, {PS}}, {Orange, Ring, {PB, PA}}, {Pink, Square, {PS}}},
        "followed");
}

TEST_F(OverlayOfTheSearch, NodesGoneSinceAreLeftOut) {
    // Only S and A, the indices 0 and 1, remain, while the search's lists still name B and G.
    // Looking up positions has to skip such indices, and -1 too, and keep the order of the rest.
    Plate.FNodes.Truncate(2);
    EXPECT_EQ(PositionsOf(Plate, {G, S, -1, B, A}), (TPoints{PS, PA}));
    const std::vector<TOverlayLayer> layers = Overlay(nullptr, true, -1);
    // Layers are kept even when their nodes are gone, so the count stays at 4.
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0].At, (TPoints{PA, PS})) << "the route without the goal";
}

} // namespace

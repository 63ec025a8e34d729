/*
 * Checks how a node finds the nodes around it and how the nearest one steers it, for one node
 * through Scan and for a whole plate through NeighbourPass. A scan refreshes the neighbour lists
 * and the nearest distance, decays the node's markings and may stop or repel the node. Repelled
 * nodes draw from the plate's single generator, so the order of scans and draws is part of the
 * result. The tests therefore copy the generator before scanning, replay the expected draws on the
 * copy and compare both seeds at the end.
 */
#include "base/Extended.h"
#include "plate/FrameStep.h"
#include "plate/PlateDump.h"
#include "testing/PlateTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Ints = std::vector<std::int32_t>;

// EXPECT_EQ cannot take a bare braced list as an operand; passing it through a function turns it
// into a vector that can be compared.
std::vector<TNeighbour> NeighbourList(std::initializer_list<TNeighbour> entries) {
    return entries;
}

// Scans node `index` alone, as the neighbour pass would, with the plate's generator.
void Scan(TPlate& plate, std::int32_t index) {
    plate.FNodes[index].NeigborCheck(plate.FNodes, index, plate.Sb_Decrease().Position, plate.Rng);
}

TEST(NeighbourScanTest, ListsNodesWithinAttachDistanceAndTheNearest) {
    TPlate plate;
    PlaceNode(plate, 100, 100);
    PlaceNode(plate, 200, 100); // 100: beyond 90
    PlaceNode(plate, 160, 100); // 60
    PlaceNode(plate, 100, 140); // 40
    PlaceNode(plate, 100, 10);  // 90: exactly the attach distance, no neighbour
    Scan(plate, 0);
    const TAgent& n = plate.FNodes[0];
    EXPECT_EQ(n.FNeighbours, NeighbourList({{2, 60}, {3, 40}}));
    // The first entry is the nearest node, and the neighbours follow in index order. The nearest
    // therefore appears twice whenever it is itself a neighbour.
    EXPECT_EQ(n.FNearIdx, (Ints{3, 2, 3}));
    EXPECT_EQ(n.FNearestDist, 40.0);
}

TEST(NeighbourScanTest, NearestBeyondAttachDistanceLeavesOnlyItsIndex) {
    TPlate plate;
    // The reference is still used after more nodes are placed, so the test relies on PlaceNode
    // leaving earlier nodes where they are in memory.
    TAgent& n = PlaceNode(plate, 100, 100);
    PlaceNode(plate, 300, 100);
    PlaceNode(plate, 250, 100);
    n.SetFVelX(1.5);
    n.SetFVelY(-1.0);
    const std::uint32_t seed = plate.Rng.RandSeed;
    Scan(plate, 0);
    EXPECT_TRUE(n.FNeighbours.empty());
    // Node 2 at 150 is nearer than node 1 at 200, but both are beyond 90, so no neighbour entries
    // follow the nearest index. Without a neighbour the velocity stays as it was and no random
    // number is drawn.
    EXPECT_EQ(n.FNearIdx, (Ints{2}));
    EXPECT_EQ(n.FNearestDist, 150.0);
    EXPECT_EQ(n.FVelX, 1.5);
    EXPECT_EQ(n.FVelY, -1.0);
    EXPECT_EQ(plate.Rng.RandSeed, seed);
}

TEST(NeighbourScanTest, EqualDistancesMakeTheLowerIndexNearest) {
    TPlate plate;
    PlaceNode(plate, 200, 200);
    PlaceNode(plate, 230, 200);
    PlaceNode(plate, 170, 200);
    PlaceNode(plate, 200, 170);
    Scan(plate, 0);
    // Nodes 1, 2 and 3 all lie at 30. A later node has to be strictly nearer to take over, so node
    // 1 keeps the place.
    EXPECT_EQ(plate.FNodes[0].FNearIdx, (Ints{1, 1, 2, 3}));
    // From node 3 the others lie at 30, 42 and 42: 1 and 2 tie behind node 0.
    Scan(plate, 3);
    EXPECT_EQ(plate.FNodes[3].FNearIdx, (Ints{0, 0, 1, 2}));
}

// The steering table with the initial sliders (attach 90, repel 20): the nearest node at
// distance d on the x axis.
struct SteerCase {
    std::int32_t Distance;
    // True below the attach distance of 90; at exactly 90 the node no longer counts.
    bool Neighbour;
    // True below 90 - 20 = 70. From 70 to 89 the node is only stopped, which makes 69 and 70 the
    // pair that shows the boundary.
    bool Repelled;
};

void PrintTo(const SteerCase& c, std::ostream* os) {
    *os << "distance " << c.Distance;
}

class SteerBoundaryTest : public ::testing::TestWithParam<SteerCase> {};

TEST_P(SteerBoundaryTest, RepelsStopsOrLeavesAlone) {
    const SteerCase c = GetParam();
    TPlate plate;
    TAgent& n = PlaceNode(plate, 300, 200);
    PlaceNode(plate, 300 + c.Distance, 200);
    // A start velocity other than zero tells a node that was stopped from one that was left alone.
    n.SetFVelX(2.0);
    n.SetFVelY(-2.0);
    // The copy must be taken before the scan, while it still holds the seed the scan will start
    // from.
    TRandom expected = plate.Rng;
    Scan(plate, 0);
    EXPECT_EQ(n.FNearestDist, static_cast<double>(c.Distance));
    EXPECT_EQ(n.FNeighbours.size(), c.Neighbour ? 1u : 0u);
    if (c.Repelled) {
        // Random(3) - 1 gives a jitter of -1, 0 or 1. Added to it is the offset away from the
        // nearest node divided by the repel distance, at 69 for example -69 / 20 = -3.45. The x
        // draw comes before the y draw, so these two statements cannot be swapped.
        const double vx = (expected.Random(3) - 1) + (-c.Distance) / 20.0;
        const double vy = expected.Random(3) - 1;
        EXPECT_DOUBLE_EQ(n.FVelX, vx);
        EXPECT_EQ(n.FVelY, vy);
    } else if (c.Neighbour) {
        EXPECT_EQ(n.FVelX, 0.0);
        EXPECT_EQ(n.FVelY, 0.0);
    } else {
        EXPECT_EQ(n.FVelX, 2.0);
        EXPECT_EQ(n.FVelY, -2.0);
    }
    EXPECT_EQ(plate.Rng.RandSeed, expected.RandSeed) << "random numbers drawn";
}

INSTANTIATE_TEST_SUITE_P(InitialSliders, SteerBoundaryTest,
                         ::testing::Values(SteerCase{0, true, true}, SteerCase{69, true, true},
                                           SteerCase{70, true, false}, SteerCase{89, true, false},
                                           SteerCase{90, false, false},
                                           SteerCase{91, false, false}),
                         [](const auto& info) {
                             return "Distance" + std::to_string(info.param.Distance);
                         });

TEST(SteerTest, RepelledWithKNeighboursDrawsTwoKAndKeepsTheLastRepetition) {
    TPlate plate;
    TAgent& n = PlaceNode(plate, 300, 200);
    PlaceNode(plate, 330, 210); // nearest: 32
    PlaceNode(plate, 300, 250); // 50
    PlaceNode(plate, 240, 200); // 60
    PlaceNode(plate, 500, 200); // no neighbour
    TRandom expected = plate.Rng;
    Scan(plate, 0);
    ASSERT_EQ(n.FNearIdx, (Ints{1, 1, 2, 3}));
    // Each of the three neighbours causes one x and one y draw, and each repetition overwrites the
    // velocity. The first two pairs are skipped because only the third survives.
    for (int i = 0; i < 2 * 2; ++i)
        expected.Random(3);
    const std::int32_t rx = expected.Random(3);
    const std::int32_t ry = expected.Random(3);
    // The offset comes from the nearest node at (330, 210) in the last repetition too, not from
    // the neighbour that repetition belongs to: -30 / 20 = -1.5 here and -10 / 20 = -0.5 below.
    EXPECT_DOUBLE_EQ(n.FVelX, (rx - 1) + (300 - 330) / 20.0);
    EXPECT_DOUBLE_EQ(n.FVelY, (ry - 1) + (200 - 210) / 20.0);
    EXPECT_EQ(plate.Rng.RandSeed, expected.RandSeed) << "3 neighbours draw 6 numbers";
}

TEST(SteerTest, RepelVelocityIsARealDivision) {
    TPlate plate;
    TAgent& n = PlaceNode(plate, 107, 93);
    PlaceNode(plate, 100, 100);
    TRandom expected = plate.Rng;
    Scan(plate, 0);
    const std::int32_t rx = expected.Random(3);
    const std::int32_t ry = expected.Random(3);
    // A twentieth of 7 and -7, added to the jitter in extended precision.
    const TExtended twentieth = TExtended(7) / TExtended(20);
    // Integer division would turn 7 / 20 into 0. The comparison is exact, so the sum has to be
    // formed in extended precision and rounded to double just once.
    EXPECT_EQ(n.FVelX, (TExtended(rx - 1) + twentieth).ToDouble());
    EXPECT_EQ(n.FVelY, (TExtended(ry - 1) - twentieth).ToDouble());
}

TEST(SteerTest, TwoNodesOnOneSpotGetPureJitter) {
    TPlate plate;
    PlaceNode(plate, 50, 60);
    PlaceNode(plate, 50, 60);
    TRandom expected = plate.Rng;
    NeighbourPass(plate);
    for (std::int32_t i = 0; i < 2; ++i) {
        const TAgent& n = plate.FNodes[i];
        EXPECT_EQ(n.FNearIdx, (Ints{1 - i, 1 - i}));
        EXPECT_EQ(n.FNearestDist, 0.0);
        // With no offset between the nodes the repel share is 0 / 20, leaving -1, 0 or 1. Node 0
        // takes the first two draws and node 1 the next two.
        EXPECT_EQ(n.FVelX, expected.Random(3) - 1) << "node " << i;
        EXPECT_EQ(n.FVelY, expected.Random(3) - 1) << "node " << i;
    }
    EXPECT_EQ(plate.Rng.RandSeed, expected.RandSeed);
}

TEST(SteerTest, RepelDistanceAtLeastAttachDistanceOnlyStops) {
    TPlate plate;
    ASSERT_TRUE(plate.MoveSlider(TSlider::ScrollBar_DistRot, 30));
    // With both sliders at 30 the repel range shrinks to 30 - 30 = 0, so even a node at distance 1
    // is stopped rather than pushed, and no number is drawn.
    ASSERT_TRUE(plate.MoveSlider(TSlider::SB_RepelDistRot, 30));
    TAgent& n = PlaceNode(plate, 50, 60);
    PlaceNode(plate, 51, 60);
    const std::uint32_t seed = plate.Rng.RandSeed;
    n.SetFVelX(1.0);
    Scan(plate, 0);
    EXPECT_EQ(n.FVelX, 0.0);
    EXPECT_EQ(n.FVelY, 0.0);
    EXPECT_EQ(plate.Rng.RandSeed, seed);
}

TEST(SteerTest, DrawsComeNodeByNodeInIndexOrder) {
    // Two pairs, each repelling; node 4 is alone.
    TPlate plate;
    PlaceNode(plate, 100, 100);
    PlaceNode(plate, 110, 100);
    PlaceNode(plate, 400, 300);
    PlaceNode(plate, 400, 310);
    PlaceNode(plate, 700, 50);
    TRandom expected = plate.Rng;
    NeighbourPass(plate);
    // Partners stand 10 apart, so each is pushed away by 10 / 20 = 0.5 along their common axis,
    // with opposite signs.
    const double offsets[4][2] = {{-0.5, 0.0}, {0.5, 0.0}, {0.0, -0.5}, {0.0, 0.5}};
    for (std::int32_t i = 0; i < 4; ++i) {
        const double vx = (expected.Random(3) - 1) + offsets[i][0];
        const double vy = (expected.Random(3) - 1) + offsets[i][1];
        EXPECT_EQ(plate.FNodes[i].FVelX, vx) << "node " << i;
        EXPECT_EQ(plate.FNodes[i].FVelY, vy) << "node " << i;
    }
    EXPECT_EQ(plate.FNodes[4].FVelX, 0.0);
    // Equal seeds mean eight draws in all, two for each repelled node and none for node 4.
    EXPECT_EQ(plate.Rng.RandSeed, expected.RandSeed);
}

TEST(NeighbourScanTest, SingleNodeDecaysItsOwnMarkAndKeepsItsOldNearest) {
    TPlate plate;
    TAgent& n = PlaceNode(plate, 100, 100);
    n.SetFVelX(1.0);
    n.FMarks.Set(0, 0.5);
    NeighbourPass(plate);
    EXPECT_EQ(n.FNearIdx, (Ints{0})) << "first scan";
    // With no other node to measure, the scan keeps the first entry and drops the rest, so 5
    // survives although no node has that index.
    n.FNearIdx = {5, 7, 8};
    NeighbourPass(plate);
    EXPECT_EQ(n.FNearIdx, (Ints{5}));
    EXPECT_TRUE(n.FNeighbours.empty());
    // The search starts from 1000, and nothing replaced it.
    EXPECT_EQ(n.FNearestDist, 1000.0);
    EXPECT_EQ(n.FVelX, 1.0);
    EXPECT_EQ(n.FVelY, 0.0);
    // Two passes with the slider at its initial 1 take off 1/100 each: 0.5 - 0.02 = 0.48.
    EXPECT_NEAR(n.FMarks.Get(0), 0.48, 1e-12);
}

TEST(NeighbourScanTest, RescanReplacesTheListsOfThePreviousScan) {
    TPlate plate;
    PlaceNode(plate, 100, 100);
    TAgent& other = PlaceNode(plate, 150, 100);
    NeighbourPass(plate);
    ASSERT_EQ(plate.FNodes[0].FNeighbours.size(), 1u);
    // Moving the node from 50 to 300 away puts it out of reach, so an entry left over from the
    // first pass would show up.
    other.SetFX(400);
    NeighbourPass(plate);
    EXPECT_TRUE(plate.FNodes[0].FNeighbours.empty());
    EXPECT_EQ(plate.FNodes[0].FNearIdx, (Ints{1}));
    EXPECT_EQ(plate.FNodes[0].FNearestDist, 300.0);
}

TEST(NeighbourPassTest, DecayFollowsTheSliderAndSparesZeroNegativeAndRemovedIndices) {
    TPlate plate;
    PlaceNode(plate, 100, 100);
    PlaceNode(plate, 400, 100);
    PlaceNode(plate, 700, 100);
    TAgent& n = plate.FNodes[0];
    n.FMarks.SetLength(20); // entries left behind by removed nodes
    n.FMarks.Set(1, 0.005);
    n.FMarks.Set(2, 1.0);
    n.FMarks.Set(3, 3.0);
    n.FMarks.Set(15, 3.0);
    NeighbourPass(plate);
    // A marking is lowered as long as it is above zero, so the last step may carry it below zero,
    // here from 0.005 to -0.005.
    EXPECT_NEAR(n.FMarks.Get(1), -0.005, 1e-12);
    // 0.005 less 1/100, both in extended precision, as a double.
    EXPECT_EQ(n.FMarks.Get(1), -0x1.47ae147ae147bp-8);
    EXPECT_EQ(n.FMarks.Get(0), 0.0);
    // Only three nodes exist, so the markings at 3 and 15 lie beyond the node count and keep their
    // value.
    EXPECT_EQ(n.FMarks.Get(3), 3.0);
    EXPECT_EQ(n.FMarks.Get(15), 3.0);
    // At position 10 a pass takes off 10/100, so marking 2 goes from 1.0 to 0.99 in the first pass
    // and to 0.89 in the second.
    ASSERT_TRUE(plate.MoveSlider(TSlider::Sb_Decrease, 10));
    const double negative = n.FMarks.Get(1);
    NeighbourPass(plate);
    EXPECT_EQ(n.FMarks.Get(1), negative) << "a marking below zero is not decayed";
    EXPECT_NEAR(n.FMarks.Get(2), 0.89, 1e-12);
    EXPECT_EQ(n.FMarks.Get(2), 0.89000000000000001);
}

TEST(NeighbourPassTest, DecayIsFormedInExtendedPrecision) {
    // 0.1 - 7/100 is 0.029999999999999999 when formed in double.
    TPlate plate;
    TAgent& n = PlaceNode(plate, 100, 100);
    n.FMarks.Set(0, 0.1);
    ASSERT_TRUE(plate.MoveSlider(TSlider::Sb_Decrease, 7));
    NeighbourPass(plate);
    // The double nearest to 0.1 is about 5.6e-18 too large. The extended subtraction keeps that
    // excess, and rounding to double then gives this value.
    EXPECT_EQ(n.FMarks.Get(0), 0.030000000000000006);
}

TEST(NeighbourPassTest, PositionsFollowTheNodeCount) {
    TPlate plate;
    NeighbourPass(plate);
    EXPECT_TRUE(plate.Positions.empty());
    for (int i = 0; i < 12; ++i)
        PlaceNode(plate, 10 + 60 * i, 20 + 30 * i);
    NeighbourPass(plate);
    ASSERT_EQ(plate.Positions.size(), 12u);
    EXPECT_EQ(plate.Positions[11], (std::array<std::int32_t, 2>{670, 350}));
    plate.Button_DeleteClick();
    NeighbourPass(plate);
    // The click leaves two of the twelve nodes. Positions is compared after another pass, which
    // has to shrink it as well as fill it.
    ASSERT_EQ(plate.Positions.size(), 2u);
    EXPECT_EQ(plate.Positions[1], (std::array<std::int32_t, 2>{70, 50}));
}

TEST(NeighbourPassTest, EveryScanSeesThePositionsBeforeTheFrame) {
    TPlate plate;
    PlaceNode(plate, 100, 100);
    PlaceNode(plate, 150, 100);
    // If node 0 moved by -40 before node 1 was scanned, it would stand at 60, exactly 90 away, and
    // node 1 would list no neighbour.
    plate.FNodes[0].SetFVelX(-40);
    NeighbourPass(plate);
    EXPECT_EQ(plate.FNodes[0].FX, 100) << "the scan moves nothing";
    EXPECT_EQ(plate.FNodes[1].FNeighbours, NeighbourList({{0, 50}}));
}

// A plate laid out from a layout generator of its own: nodes on and far off the plate, some
// on one spot, each with its own attach and repel distance and a few markings.
void LayOut(TPlate& plate, std::uint32_t seed, std::int32_t count) {
    // Because the layout draws from this generator, the plate's own is not used up by it, and the
    // same seed and count give two equal plates.
    TRandom layout;
    layout.RandSeed = seed;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t x = layout.Random(1800) - 500;
        std::int32_t y = layout.Random(1400) - 500;
        // Node 0 has no predecessor to sit on. For the others, one in eight on average lands 0 to
        // 2 below the node before it, which yields ties and zero distances.
        if (i > 0 && layout.Random(8) == 0) {
            x = plate.FNodes[i - 1].FX;
            y = plate.FNodes[i - 1].FY + layout.Random(3);
        }
        // About one node in thirty is shifted by -99998 to 100000, far enough for squared
        // distances to exceed 32 bits.
        if (layout.Random(30) == 0)
            x += 100000 - 2 * layout.Random(100000);
        TAgent& n = PlaceNode(plate, x, y);
        // Attach distances run from 5 to 200 and repel distances from 1 to 50, so some nodes have
        // no repel range at all and neighbourhood need not be mutual.
        n.SetFAttachDist(5 + layout.Random(196));
        n.SetFRepelDist(1 + layout.Random(50));
        n.SetFVelX(layout.Random(5) - 2);
    }
    // The markings need a loop of their own, as each may refer to any index below count, including
    // nodes placed later. Values run from -0.20 to 2.79, so some start below zero.
    for (std::int32_t i = 0; i < count; ++i)
        for (int k = 0; k < 3; ++k)
            plate.FNodes[i].FMarks.Set(layout.Random(count), (layout.Random(300) - 20) / 100.0);
}

// On any number of threads: the pass splits its work among them by the nodes that receive.
TEST(NeighbourPassTest, EqualsScanningEveryNodeInIndexOrder) {
    const std::vector<std::shared_ptr<TThreadPool>> pools = {
        nullptr, std::make_shared<TThreadPool>(2), std::make_shared<TThreadPool>(3)};
    for (const std::int32_t count : {0, 1, 2, 5, 40, 150}) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            // Seeds 1 to 6 use each of the three pools twice for every node count; the null pool
            // stands for a single thread.
            const auto& pool = pools[seed % pools.size()];
            TPlate pass(MakeNullBitmap, pool);
            TPlate scans;
            LayOut(pass, seed, count);
            LayOut(scans, seed, count);
            ASSERT_TRUE(pass.MoveSlider(TSlider::Sb_Decrease, 1 + static_cast<int>(seed)));
            ASSERT_TRUE(scans.MoveSlider(TSlider::Sb_Decrease, 1 + static_cast<int>(seed)));
            NeighbourPass(pass);
            // The scans must run in index order because they share one generator. They move
            // nothing, so each still sees the positions the pass worked with.
            for (std::int32_t i = 0; i < count; ++i)
                Scan(scans, i);
            SCOPED_TRACE(testing::Message() << count << " nodes, layout " << seed << ", "
                                            << (pool ? pool->Threads() : 1) << " threads");
            ASSERT_EQ(DumpPlate(pass), DumpPlate(scans));
            ASSERT_EQ(pass.Positions.size(), static_cast<std::size_t>(count));
        }
    }
}

TEST_P(SteerBoundaryTest, ThroughThePassBothEndsAreSteered) {
    const SteerCase c = GetParam();
    TPlate plate;
    PlaceNode(plate, 300, 200);
    PlaceNode(plate, 300, 200 + c.Distance);
    TRandom expected = plate.Rng;
    NeighbourPass(plate);
    for (std::int32_t i = 0; i < 2; ++i) {
        const TAgent& n = plate.FNodes[i];
        SCOPED_TRACE(testing::Message() << "node " << i);
        // One entry for the nearest node, and a second if it is also a neighbour.
        EXPECT_EQ(n.FNearIdx.size(), c.Neighbour ? 2u : 1u);
        if (c.Repelled) {
            EXPECT_EQ(n.FVelX, expected.Random(3) - 1);
            // Node 0 has the smaller y and is pushed towards lower values, node 1 towards higher
            // ones. At distance 69 that is -3.45 and 3.45 before the jitter.
            EXPECT_DOUBLE_EQ(n.FVelY,
                             (expected.Random(3) - 1) + (i == 0 ? -1 : 1) * c.Distance / 20.0);
        } else {
            EXPECT_EQ(n.FVelX, 0.0);
            EXPECT_EQ(n.FVelY, 0.0);
        }
    }
    EXPECT_EQ(plate.Rng.RandSeed, expected.RandSeed);
}

} // namespace

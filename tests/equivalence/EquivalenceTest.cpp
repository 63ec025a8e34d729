/*
 * Holds the plate's own frame code against a plain implementation of the same frame. Two plates
 * get the same input, one is advanced by the plain code and the other by its own, and then their
 * dumps, pen states, pixels or drawing calls must be equal. PlaySession does this over generated
 * sessions, which a seed makes repeatable; the layout and scene tests build both plates by hand
 * for cases that such sessions rarely reach. Expected values always come from the plain side, so a
 * change in behaviour has to be made in both.
 */
#include "testing/PlainFrame.h"
#include "testing/PlateTestSupport.h"
#include "testing/Session.h"

#include "base/PlateMath.h"
#include "plate/FrameStep.h"
#include "plate/PlateDump.h"
#include "qt/RasterBitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// The first line on which two dumps differ, both versions.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected);
    std::istringstream a(actual);
    std::string le;
    std::string la;
    for (int line = 1;; ++line) {
        // Both streams are read before anything is compared, so they stay on the same line number.
        // When one dump is shorter, its side is shown as "<end>".
        const bool moreE = static_cast<bool>(std::getline(e, le));
        const bool moreA = static_cast<bool>(std::getline(a, la));
        if (!moreE && !moreA)
            return "no difference";
        if (!moreE || !moreA || le != la)
            return "line " + std::to_string(line) + "\n  plain: " + (moreE ? le : "<end>") +
                   "\n  fast:  " + (moreA ? la : "<end>");
    }
}

// Puts the pen and brush of a canvas into one string, so that a single EXPECT_EQ compares them all
// and a failure shows the values.
std::string PenState(TCanvas& c) {
    return "pen colour " + std::to_string(c.PenColor) + " width " + std::to_string(c.PenWidth) +
           " at " + std::to_string(c.PenPos.X) + "," + std::to_string(c.PenPos.Y) + " brush " +
           std::to_string(c.BrushColor);
}

// Plays one session on a plate with the plain frame and one with the plate's own frame and
// hands both to check after every frame; prepare, when given, gets each plate first.
template <class Check>
void PlaySession(const std::vector<TSessionStep>& steps, const TBitmapFactory& bitmaps, Check check,
                 const std::function<void(TPlate&)>& prepare = {}) {
    // Two separate plates from the same factory. They stay comparable only as long as every step
    // below reaches both.
    TPlate plain(bitmaps);
    TPlate fast(bitmaps);
    if (prepare) {
        // The plain plate is always prepared first; the drawing call test relies on this order to
        // tell its two recorders apart.
        prepare(plain);
        prepare(fast);
    }
    std::int64_t frames = 0;
    for (const TSessionStep& step : steps) {
        // Only idle steps without a scatter seed play frames. Everything else is applied to both
        // plates at once and is checked no sooner than after the next frame.
        if (step.ScatterSeed != 0 || step.Command.Kind != TCommandKind::Idle) {
            ApplyStep(plain, step);
            ApplyStep(fast, step);
            continue;
        }
        for (std::int64_t k = 0; k < step.Command.Count; ++k) {
            // The plain plate's pause decides for both, so neither can run ahead of the other.
            // Skipped frames are not counted, which means that the number in a failure message is
            // that of frames really played.
            if (plain.Paused == 1)
                continue;
            PlainFrame(plain);
            bool done = true;
            // Goes through the idle handler rather than calling Frame directly, so the handler is
            // tested along with the frame.
            fast.ApplicationEvents1Idle(done);
            ++frames;
            // The states build on each other, so after a first difference the later frames would
            // only repeat it.
            if (!check(plain, fast, frames))
                return;
        }
    }
}

// A group of sessions of one shape. They use consecutive seeds from FirstSeed on: 1000 with 40
// sessions means seeds 1000 to 1039. A failing session can be replayed from the seed in its trace.
struct TStateCase {
    const char* Name;
    std::uint32_t FirstSeed;
    std::int32_t Sessions;
    TSessionShape Shape;
};

// GoogleTest finds this overload by the argument's type and prints the name in its messages;
// otherwise it would show the bytes of the struct. The two PrintTo functions further down serve
// the same end.
void PrintTo(const TStateCase& c, std::ostream* os) {
    *os << c.Name;
}

class FrameEquivalenceTest : public ::testing::TestWithParam<TStateCase> {};

TEST_P(FrameEquivalenceTest, FullStateEqualsThePlainFrameAfterEveryFrame) {
    const TStateCase c = GetParam();
    for (std::int32_t s = 0; s < c.Sessions; ++s) {
        const std::uint32_t seed = c.FirstSeed + static_cast<std::uint32_t>(s);
        SCOPED_TRACE("session seed " + std::to_string(seed));
        // Null bitmaps suffice here, as state and pen are compared but no pixels.
        PlaySession(MakeSession(seed, c.Shape), MakeNullBitmap,
                    [](TPlate& plain, TPlate& fast, std::int64_t frame) {
                        const std::string expected = DumpPlate(plain);
                        const std::string actual = DumpPlate(fast);
                        EXPECT_EQ(expected, actual) << "frame " << frame << ", first difference at "
                                                    << FirstDifference(expected, actual);
                        EXPECT_EQ(PenState(plain.Pictures.BackBuffer->Canvas()),
                                  PenState(fast.Pictures.BackBuffer->Canvas()))
                            << "frame " << frame;
                        // Only a differing dump ends the session. A difference in the pen alone is
                        // reported and the session goes on.
                        return expected == actual;
                    });
    }
}

// The function at the end turns each Name into part of the test's name, so names must be unique
// within the suite and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sessions, FrameEquivalenceTest,
    ::testing::Values(
        // Many short sessions on small plates: creation, deletion, re-creation, every slider,
        // the mouse field both ways, pauses.
        TStateCase{"SmallPlates", 1000, 40, {20, 120, 150, 15, false}},
        // A handful of nodes, where the nearest node often lies far off, beyond the attach
        // distance, or off the plate where a release has just put it.
        TStateCase{"SparsePlates", 4000, 40, {3, 12, 100, 10, false}},
        // Fewer, longer sessions on crowded plates, where trails build up and decay.
        TStateCase{"CrowdedPlates", 2000, 4, {300, 600, 500, 40, false}},
        // Attach distances that differ from node to node.
        TStateCase{"OwnAttachDistances", 3000, 12, {40, 250, 200, 20, true}}),
    [](const ::testing::TestParamInfo<TStateCase>& info) { return std::string(info.param.Name); });

// Nodes at chosen places, listed as x and y. They are added in this order, so the position in the
// list decides which node has the lower index in a tie.
struct TLayout {
    const char* Name;
    std::int32_t Attach;
    std::vector<std::array<std::int32_t, 2>> Nodes;
};

void PrintTo(const TLayout& l, std::ostream* os) {
    *os << l.Name;
}

class NeighbourPassLayoutTest : public ::testing::TestWithParam<TLayout> {};

// Layouts that random plates seldom produce: nodes off the plate, nearest nodes far beyond
// the attach distance, ties at equal distances, distances at the limits of the tests.
TEST_P(NeighbourPassLayoutTest, FindsWhatThePlainScanFinds) {
    const TLayout layout = GetParam();
    TPlate plain;
    TPlate fast;
    // Both plates go through the same steps in the same order; ResizeMarks follows once all nodes
    // are there.
    for (TPlate* plate : {&plain, &fast}) {
        plate->MoveSlider(TSlider::ScrollBar_DistRot, layout.Attach);
        for (const auto& [x, y] : layout.Nodes)
            AddNode(*plate, x, y);
        ResizeMarks(*plate);
    }
    // Runs the neighbour pass alone instead of a whole frame, so a difference in the dumps comes
    // from the pass itself.
    PlainNeighbourPass(plain);
    NeighbourPass(fast);
    const std::string expected = DumpPlate(plain);
    const std::string actual = DumpPlate(fast);
    EXPECT_EQ(expected, actual) << FirstDifference(expected, actual);
}

// The coordinates are picked for their distances. In EqualDistancesLowerIndexWins the other four
// nodes all lie exactly 300 from the first. In SmallestAttachDistance the second node is 3 and 4
// away from the first, exactly the 5 of the slider, while the third is 4 and 4 away, about 5.66.
// In OffThePlateNearAPlateNode the gaps are 155 and 250, one on each side of 200. Moving a node by
// a single unit can take away what a case tests.
INSTANTIATE_TEST_SUITE_P(
    Layouts, NeighbourPassLayoutTest,
    ::testing::Values(
        TLayout{"AloneOnThePlate", 90, {{100, 100}}},
        TLayout{"NearestFarBeyondTheAttachDistance", 20, {{2, 6}, {700, 400}, {765, 446}}},
        TLayout{"NearestJustInsideAndAtTheStartValue", 10, {{0, 0}, {999, 0}, {0, 1000}}},
        TLayout{"NearestAtTheStartValueWithinTheGrid", 5, {{-120, -120}, {879, -120}, {880, 573}}},
        TLayout{"NearestAtRoundingLimits", 5, {{0, 0}, {998, 30}, {30, 998}, {-998, -31}}},
        TLayout{"EqualDistancesLowerIndexWins",
                30,
                {{400, 200}, {400, 500}, {400, -100}, {700, 200}, {100, 200}}},
        TLayout{
            "EqualDistancesBeyondTheNeighbouringCells", 20, {{100, 100}, {400, 110}, {110, 400}}},
        TLayout{"OffThePlateNearAPlateNode", 200, {{5, 200}, {-150, 200}, {-400, 200}}},
        TLayout{"OffThePlateNeighboursOfEachOther",
                90,
                {{3000, 3000}, {3050, 3000}, {100, 100}, {-5000, 10}}},
        TLayout{"FarOffThePlate",
                90,
                {{100000, -100000}, {-100000, 100000}, {100000, 100000}, {100001, 100000}}},
        TLayout{"OnCellBorders", 90, {{2, 6}, {92, 6}, {182, 6}, {92, 96}, {182, 186}, {181, 185}}},
        TLayout{"AllOnOneSpot", 90, {{300, 300}, {300, 300}, {300, 300}}},
        TLayout{"SmallestAttachDistance", 5, {{10, 10}, {13, 14}, {14, 14}, {30, 30}, {300, 300}}},
        TLayout{
            "LargestAttachDistance", 200, {{2, 6}, {765, 446}, {200, 6}, {2, 205}, {383, 226}}}),
    [](const ::testing::TestParamInfo<TLayout>& info) { return std::string(info.param.Name); });

TEST(RoundedRootTest, EqualsTheRoundedDistanceOfEveryOffset) {
    // The distance does not change when dx and dy are swapped, so dy up to dx covers every offset
    // in the square.
    for (std::int32_t dx = 0; dx <= 1100; ++dx)
        for (std::int32_t dy = 0; dy <= dx; ++dy) {
            const std::int64_t s = std::int64_t{dx} * dx + std::int64_t{dy} * dy;
            ASSERT_EQ(RoundedRoot(s), PlateDistance(0, 0, dx, dy)) << "offset " << dx << ", " << dy;
        }
    // Large roots, tested where the rounding turns. The square of k + 0.5 is k * k + k + 0.25, so
    // k * k + k still rounds down to k and the next whole number rounds up: for 4000, 16004000
    // gives 4000 and 16004001 gives 4001. The squares of the larger values need 64 bits.
    for (std::int64_t k : {4000, 65535, 200000, 400000}) {
        for (std::int64_t s : {k * k - 1, k * k, k * k + k, k * k + k + 1})
            EXPECT_EQ(RoundedRoot(s), Round(Sqrt(TExtended(s)))) << "squared distance " << s;
    }
}

// Empty when the two back buffers hold the same pixels, else how many differ and the first.
std::string PictureDifference(TPlate& plain, TPlate& fast) {
    const QImage expected = ImageOf(*plain.Pictures.BackBuffer);
    const QImage actual = ImageOf(*fast.Pictures.BackBuffer);
    // Settles the usual case with one comparison; the pixel loop runs only after a mismatch.
    if (expected == actual)
        return "";
    std::int32_t differing = 0;
    QPoint first(-1, -1);
    // The increment is reached only for a differing pixel, so it counts those, and its old value
    // is 0 just once, at the first one in reading order.
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    std::ostringstream out;
    out << differing << " pixels differ from the plain frame's picture, the first at (" << first.x()
        << ", " << first.y() << "): expected " << std::hex << expected.pixel(first) << ", got "
        << actual.pixel(first);
    return out.str();
}

TEST(PictureEquivalenceTest, BackBufferEqualsThePlainFrameEveryFrame) {
    for (std::uint32_t seed = 5000; seed < 5006; ++seed) {
        SCOPED_TRACE("session seed " + std::to_string(seed));
        // Some sessions with attach distances of the nodes' own, where links go one way only.
        const bool scatter = seed % 3 == 2;
        std::vector<TSessionStep> steps =
            MakeSession(seed, {150, 700, scatter ? 60 : 120, 10, scatter});
        // Strong, slow-fading trails give wide strokes of every width.
        TSessionStep strongTrails;
        strongTrails.Command.Kind = TCommandKind::Slider;
        strongTrails.Command.Slider = TSlider::Sb_Mark;
        strongTrails.Command.Count = 10;
        // Goes in behind the first step, so the session must have at least one. The setting holds
        // until a later step moves the same slider.
        steps.insert(steps.begin() + 1, strongTrails);
        PlaySession(steps, MakeRasterBitmap, [](TPlate& plain, TPlate& fast, std::int64_t frame) {
            const std::string difference = PictureDifference(plain, fast);
            EXPECT_EQ(difference, "") << "frame " << frame;
            return difference.empty();
        });
    }
}

// The text form of a call, used both to compare calls and to report them, so a field left out here
// would not be tested. The names are indexed by the value of Kind and must keep the order of its
// enumerators.
std::string Describe(const TDrawCall& c) {
    static const char* const kinds[] = {"rectangle", "ellipse", "line"};
    std::ostringstream out;
    out << kinds[static_cast<int>(c.Kind)] << " " << c.From.X << "," << c.From.Y << " " << c.To.X
        << "," << c.To.Y << " pen " << std::hex << c.PenColor << std::dec << " width " << c.PenWidth
        << " brush " << std::hex << c.BrushColor;
    return out.str();
}

// On a canvas that keeps every call, the plate's frame draws exactly what the plain frame
// draws, call for call, and leaves the pen as it does.
TEST(DrawingCallsEquivalenceTest, EveryCallAsThePlainFrameMakesIt) {
    for (std::uint32_t seed = 6000; seed < 6006; ++seed) {
        SCOPED_TRACE("session seed " + std::to_string(seed));
        const bool scatter = seed % 2 == 1;
        // Filled by the prepare function below, plain plate first: index 0 is the plain recorder
        // and 1 the fast one. The vector is new for each seed, because the plates end with
        // PlaySession and the pointers are of no use after that.
        std::vector<TRecordingCanvas*> recorders;
        PlaySession(
            MakeSession(seed, {60, 300, 80, 10, scatter}), MakeNullBitmap,
            [&recorders](TPlate& plain, TPlate& fast, std::int64_t frame) {
                std::vector<TDrawCall>& expected = recorders[0]->Calls;
                std::vector<TDrawCall>& actual = recorders[1]->Calls;
                std::size_t k = 0;
                while (k < expected.size() && k < actual.size() &&
                       Describe(expected[k]) == Describe(actual[k]))
                    ++k;
                // Both lists must be used up. If one merely stops early, all shared calls match,
                // yet the frame fails and the message shows "none" for the shorter side.
                const bool same = k == expected.size() && k == actual.size();
                EXPECT_TRUE(same) << "frame " << frame << ", call " << k << " of "
                                  << expected.size() << ": expected "
                                  << (k < expected.size() ? Describe(expected[k]) : "none")
                                  << ", got " << (k < actual.size() ? Describe(actual[k]) : "none");
                EXPECT_EQ(PenState(plain.Pictures.BackBuffer->Canvas()),
                          PenState(fast.Pictures.BackBuffer->Canvas()))
                    << "frame " << frame;
                // Each check starts with empty lists, so the call number in a message counts from
                // the previous check. Calls made by steps between two frames fall into the later
                // frame's comparison.
                expected.clear();
                actual.clear();
                return same;
            },
            [&recorders](TPlate& plate) {
                recorders.push_back(&RecordBackBuffer(plate).Recorder);
            });
    }
}

// A marking that node From holds for node To. The opposite direction is an entry of its own, so a
// link can be marked at one end or differently at both.
struct TMarking {
    std::int32_t From;
    std::int32_t To;
    double Value;
};

struct TScene {
    const char* Name;
    std::vector<std::array<std::int32_t, 2>> Nodes;
    // Applied by index to the first nodes. When empty, the nodes keep the distance they were
    // created with.
    std::vector<std::int32_t> Attach; // per node
    std::vector<TMarking> Marks;
};

void PrintTo(const TScene& s, std::ostream* os) {
    *os << s.Name;
}

class PictureSceneTest : public ::testing::TestWithParam<TScene> {};

// Links whose two strokes differ in width, run one way only, shrink to a point or reach far
// beyond the plate.
TEST_P(PictureSceneTest, FirstFrameLooksAsThePlainFramesDoes) {
    const TScene scene = GetParam();
    TPlate plain(MakeRasterBitmap);
    TPlate fast(MakeRasterBitmap);
    // Marks and attach distances are set after ResizeMarks, once every node exists, because a
    // marking may name any node of the scene.
    for (TPlate* plate : {&plain, &fast}) {
        for (const auto& [x, y] : scene.Nodes)
            AddNode(*plate, x, y);
        ResizeMarks(*plate);
        for (std::size_t i = 0; i < scene.Attach.size(); ++i)
            plate->FNodes[static_cast<std::int32_t>(i)].SetFAttachDist(scene.Attach[i]);
        for (const TMarking& m : scene.Marks)
            plate->FNodes[m.From].FMarks.Set(m.To, m.Value);
    }
    // Just one frame is played, so the pictures show the scene as it was set up, without
    // differences piling up over time.
    PlainFrame(plain);
    fast.Frame();
    EXPECT_EQ(PictureDifference(plain, fast), "");
}

// In LinksOneWayOnly the first two nodes are about 67 apart, within the 80 of one and beyond the
// 10 of the other. The third is 90 from the first, within its own 200 but beyond that 80.
// VeryLongLink spans 21976 by 96927, a length of about 99387 whose square does not fit into 32
// bits; its attach distance of 200000 still covers it.
INSTANTIATE_TEST_SUITE_P(
    Scenes, PictureSceneTest,
    ::testing::Values(
        TScene{"PointSizedLinkMarkedAtOneEnd", {{100, 100}, {100, 100}}, {}, {{0, 1, 5.0}}},
        TScene{"PointSizedLinkMarkedAtBothEnds",
               {{100, 100}, {100, 100}, {300, 300}, {300, 300}},
               {},
               {{0, 1, 5.0}, {1, 0, 5.0}, {2, 3, 2.0}, {3, 2, 9.0}}},
        TScene{"LinkMarkedAtOneEnd",
               {{100, 100}, {150, 120}, {400, 300}, {380, 250}},
               {},
               {{0, 1, 7.0}, {3, 2, 3.0}}},
        TScene{"LinkMarkedEquallyAtBothEnds",
               {{100, 100}, {160, 100}, {400, 300}, {400, 240}},
               {},
               {{0, 1, 3.0}, {1, 0, 3.0}, {2, 3, 14.9}, {3, 2, 15.1}}},
        TScene{"LinksOneWayOnly",
               {{100, 100}, {160, 130}, {190, 100}, {400, 300}},
               {80, 10, 200, 5},
               {{0, 1, 4.0}, {2, 0, 6.0}, {2, 3, 1.0}}},
        TScene{"LinksAcrossAndBeyondThePlate",
               {{2, 6}, {765, 446}, {-2500, 200}, {380, 3000}, {20, 440}},
               {3000, 3000, 3000, 3000, 3000},
               {{0, 1, 2.0}, {2, 1, 6.0}, {3, 4, 1.0}, {4, 3, 12.0}}},
        TScene{"VeryLongLink", {{103, 68}, {22079, -96859}}, {200000, 200000}, {{1, 0, 2.0}}},
        TScene{"UnusualMarkings",
               {{100, 100}, {150, 150}, {200, 100}, {250, 150}},
               {},
               {{0, 1, -0.05}, {1, 2, 100.0}, {2, 1, 2.5}, {2, 3, -3.0}, {3, 2, 70.0}}}),
    [](const ::testing::TestParamInfo<TScene>& info) { return std::string(info.param.Name); });

} // namespace

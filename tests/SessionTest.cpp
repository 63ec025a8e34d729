#include "session/Session.h"
#include "TempDir.h"
#include "base/BandedPixelBitmap.h"
#include "base/PngFile.h"
#include "plate/FrameComparison.h"
#include "plate/FrameFigures.h"
#include "plate/PlateDump.h"
#include "runner/Commands.h"
#include "runner/ScriptPlayer.h"
#include "session/CoreTexts.h"
#include "session/MouseButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

using SessionTest = TTempDirTest;

// What the runner prints for a script.
struct TPlayed {
    int Status = 0;
    std::string Out;
    std::string Err;
};

TPlayed Play(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    TPlayed played;
    played.Status = RunScript(ParseScript(in), "log", out, err, {PixelBitmaps(nullptr), WritePng});
    played.Out = out.str();
    played.Err = err.str();
    return played;
}

// The last line of a CSV text, with its line end.
std::string LastRow(const std::string& text) {
    const std::size_t start = text.rfind('\n', text.size() - 2);
    return text.substr(start + 1);
}

TSession MakeSession(std::uint32_t seed) {
    return TSession(MakeNullBitmap, nullptr, seed);
}

} // namespace

// Every kind of input, a refused count, a slider left where it is, frames paused and running,
// single steps and an opened plate: the log plays to the same plate in the runner.
TEST_F(SessionTest, ActionLogPlaysToTheSamePlate) {
    TSession session = MakeSession(5);
    const std::string file = (Dir / "p.agplate").string();
    EXPECT_EQ(session.Input(CreateInput("40")), "");
    EXPECT_EQ(session.Input(SliderInput(TSlider::Sb_Mark, 7)), "");
    EXPECT_EQ(session.Input(SliderInput(TSlider::Sb_Mark, 7)), "");
    EXPECT_EQ(session.Input(SliderInput(TSlider::Sb_Mark, 11)), "");
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(session.IdleFrame());
    EXPECT_FALSE(session.Save(file).Failed());
    EXPECT_EQ(session.Input(ReleaseInput(TMouseButton::mbMiddle, 200, 100)), "");
    EXPECT_EQ(session.Input(MoveInput(50, 60)), "");
    EXPECT_EQ(session.Input(AttractRepelInput(TMouseButton::mbRight)), "");
    EXPECT_EQ(session.Input(CreateInput("zwei")), "'zwei' ist kein gültiger Integerwert");
    EXPECT_EQ(session.SingleStep(), "");
    EXPECT_TRUE(session.Paused());
    EXPECT_FALSE(session.IdleFrame());
    EXPECT_EQ(session.SingleStep(), "");
    EXPECT_EQ(session.Input(DeleteInput()), "");
    // The plate was saved running.
    EXPECT_FALSE(session.Open(file).Failed());
    EXPECT_TRUE(session.IdleFrame());

    const std::string log = session.Actions();
    EXPECT_EQ(log.rfind("seed 5\ncreate 40\nslider Sb_Mark 7\nidle 6\nrelease middle", 0), 0u)
        << log;
    const TPlayed played = Play(log + "dump\n");
    EXPECT_EQ(played.Status, 0) << played.Err;
    EXPECT_EQ(played.Out,
              "error 'zwei' ist kein gültiger Integerwert.\n" + DumpPlate(session.Plate()));
}

// The trail strength is input like a slider: logged as a trails line when it changes, kept by
// "Create Nodes", ignored where it stands or out of its range, and 0 again on a new plate.
TEST_F(SessionTest, TrailStrengthIsLoggedAndPlaysToTheSamePlate) {
    TSession session = MakeSession(3);
    EXPECT_EQ(session.Input(TrailsInput(400)), "");
    EXPECT_EQ(session.Input(CreateInput("50")), "");
    EXPECT_EQ(session.Input(TrailsInput(400)), "");
    EXPECT_EQ(session.Input(TrailsInput(1001)), "");
    EXPECT_EQ(session.Input(TrailsInput(-1)), "");
    EXPECT_EQ(session.View().TrailStrength, 400);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(session.IdleFrame());
    EXPECT_EQ(session.Input(TrailsInput(0)), "");
    EXPECT_TRUE(session.IdleFrame());
    const std::string log = session.Actions();
    EXPECT_EQ(log, "seed 3\ntrails 400\ncreate 50\nidle 20\ntrails 0\nidle 1\n");
    const TPlayed played = Play(log + "dump\n");
    EXPECT_EQ(played.Out, DumpPlate(session.Plate()));
    EXPECT_EQ(session.Input(TrailsInput(700)), "");
    session.NewPlate();
    EXPECT_EQ(session.View().TrailStrength, 0);
}

// The snapshots are the rows the runner's csv and compare write last; they wait for a frame,
// comparing only while it is on, and are gone after a new or opened plate.
TEST_F(SessionTest, SnapshotsAreTheLastRowsOfTheRunnersFiles) {
    TSession session = MakeSession(3);
    const std::string figures = (Dir / "f.csv").string();
    const std::string compare = (Dir / "c.csv").string();
    EXPECT_EQ(session.FiguresRow(), "");
    session.Input(CreateInput("50"));
    session.IdleFrame();
    EXPECT_EQ(session.ComparisonRows(), "");
    // Turning the comparison on compares the shown frame for display, not for the snapshot.
    session.SetComparing(true);
    EXPECT_EQ(session.Comparison().Frame(), 1);
    EXPECT_EQ(session.ComparisonRows(), "");
    for (int i = 0; i < 8; ++i)
        session.IdleFrame();
    session.SetComparing(false);
    session.IdleFrame();
    const std::string keptRows = session.ComparisonRows();
    session.Input(MoveInput(3, 3));

    const TPlayed played = Play("csv " + figures + "\n" + session.Actions());
    ASSERT_EQ(played.Status, 0) << played.Err;
    EXPECT_EQ(session.FiguresRow(), LastRow(ReadFile(figures)));
    // The last frame compared was the ninth: the runner compares every frame up to it.
    ASSERT_EQ(Play("compare " + compare + "\nseed 3\ncreate 50\nidle 9\n").Status, 0);
    const std::string all = ReadFile(compare);
    ASSERT_EQ(std::count(keptRows.begin(), keptRows.end(), '\n'), 4);
    EXPECT_EQ(keptRows.substr(0, 2), "9,");
    EXPECT_EQ(keptRows, all.substr(all.size() - keptRows.size()));

    session.NewPlate();
    EXPECT_EQ(session.FiguresRow(), "");
    EXPECT_EQ(session.ComparisonRows(), "");
}

TEST_F(SessionTest, FailedOpenChangesNothingAndSaysWhy) {
    TSession session = MakeSession(1);
    session.Input(CreateInput("12"));
    session.IdleFrame();
    const std::string dump = DumpPlate(session.Plate());
    const std::string log = session.Actions();
    const std::string missing = (Dir / "none.agplate").string();
    const TFileAnswer answer = session.Open(missing);
    ASSERT_TRUE(answer.Failed());
    EXPECT_EQ(answer.Lead, std::string(OpenFailedLead));
    EXPECT_EQ(answer.Text().rfind(std::string(OpenFailedLead) + "\n\n" + missing, 0), 0u);
    EXPECT_EQ(DumpPlate(session.Plate()), dump);
    EXPECT_EQ(session.Actions(), log);
    EXPECT_FALSE(session.FiguresRow().empty());
}

TEST(SessionWatchTest, WatchersHearEveryFrameThatRanUntilTheyLeave) {
    TSession session = MakeSession(0);
    session.Input(CreateInput("5"));
    std::vector<std::int64_t> first, second;
    session.Watch([&](const TSession& s) { first.push_back(s.Figures().Frame); });
    const auto id = session.Watch([&](const TSession& s) { second.push_back(s.Figures().Frame); });
    session.IdleFrame();
    session.Input(PauseInput());
    session.IdleFrame();
    session.SingleStep();
    session.Unwatch(id);
    session.Input(PauseInput());
    session.IdleFrame();
    EXPECT_EQ(first, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(second, (std::vector<std::int64_t>{1, 2}));
}

TEST(SessionPaceTest, IdleStepWaitsForThePaceAndNotWhilePaused) {
    using namespace std::chrono;
    steady_clock::time_point now{seconds(100)};
    TSession session = MakeSession(0);
    session.Pace() = TFramePace([&now] { return now; });
    session.Pace().SetFramesPerSecond(10);
    EXPECT_EQ(session.NextIdleStep(), TIdleStep::Frame);
    session.Pace().FrameStarted();
    session.Pace().FrameStarted();
    EXPECT_EQ(session.NextIdleStep(), TIdleStep::Wait);
    now += milliseconds(100);
    EXPECT_EQ(session.NextIdleStep(), TIdleStep::Frame);
    session.Input(PauseInput());
    EXPECT_EQ(session.NextIdleStep(), TIdleStep::Paused);
}

// The Explorer's frame time: from the frame's start to its end on the pace's clock, which a test
// moves by 4 ms at each reading.
TEST(SessionPaceTest, FrameTimeIsTakenOnThePacesClock) {
    using namespace std::chrono;
    steady_clock::time_point now{seconds(100)};
    TSession session = MakeSession(0);
    session.Pace() = TFramePace([&now] { return now += milliseconds(4); });
    session.Input(CreateInput("5"));
    session.IdleFrame();
    EXPECT_EQ(session.FrameMilliseconds(), 4.0);
    EXPECT_EQ(session.Figures().Nodes, 5);
}

TEST(MouseButtonTest, EachFrontEndsNumbersGiveThePlatesButtons) {
    EXPECT_EQ(MouseButtonOfDom(0), TMouseButton::mbLeft);
    EXPECT_EQ(MouseButtonOfDom(1), TMouseButton::mbMiddle);
    EXPECT_EQ(MouseButtonOfDom(2), TMouseButton::mbRight);
    EXPECT_EQ(MouseButtonOfDom(3), std::nullopt);
    EXPECT_EQ(MouseButtonOfQtFlag(0x1), TMouseButton::mbLeft);
    EXPECT_EQ(MouseButtonOfQtFlag(0x2), TMouseButton::mbRight);
    EXPECT_EQ(MouseButtonOfQtFlag(0x4), TMouseButton::mbMiddle);
    EXPECT_EQ(MouseButtonOfQtFlag(0x8), std::nullopt);
}

// A core text with values matches its German pattern, each value as long as the rest allows;
// refilling takes a value that reads like a placeholder as it is.
TEST(CoreTextTest, TextsWithValuesMatchTheirPatternAndRefill) {
    const struct {
        std::string Text;
        std::string Pattern;
        std::vector<std::string> Values;
    } cases[] = {
        {"'abc' ist kein gültiger Integerwert", "'%1' ist kein gültiger Integerwert", {"abc"}},
        {"'' ist kein gültiger Integerwert", "'%1' ist kein gültiger Integerwert", {""}},
        {"'a' ist kein gültiger Integerwert' ist kein gültiger Integerwert",
         "'%1' ist kein gültiger Integerwert",
         {"a' ist kein gültiger Integerwert"}},
        {"'9' weitere Knotenpunkte sind zu viele: höchstens 20000 Knotenpunkte möglich",
         "'%1' weitere Knotenpunkte sind zu viele: höchstens %2 Knotenpunkte möglich",
         {"9", "20000"}},
    };
    for (const auto& c : cases) {
        const std::optional<TTextMatch> match = MatchCoreText(c.Text);
        ASSERT_TRUE(match) << c.Text;
        EXPECT_EQ(match->Pattern, c.Pattern);
        EXPECT_EQ(match->Values, c.Values);
        EXPECT_EQ(FillPattern(match->Pattern, match->Values), c.Text);
    }
    for (const char* plain : {"Pfad erstellt", "ist kein gültiger Integerwert", "'x' ist"})
        EXPECT_FALSE(MatchCoreText(plain)) << plain;
    EXPECT_EQ(FillPattern("%1 and %2", {"%2", "b"}), "%2 and b");
}

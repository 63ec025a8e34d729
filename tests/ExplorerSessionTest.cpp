#include "session/ExplorerSession.h"

#include "base/BandedPixelBitmap.h"
#include "runner/Commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A session whose frames search from the first, as the page runs it: the step at once.
class ExplorerSessionTest : public ::testing::Test {
  protected:
    void SetUp() override { Session.Input(CreateInput("50")); }

    TExplorerSession::TFrontEnd FrontEnd() {
        return {[this] {
                    ++Pauses;
                    return Session.PauseForStep();
                },
                [this](const std::function<void()>& then) {
                    ++Steps;
                    std::string error = Session.SingleStep();
                    if (error.empty())
                        then();
                    return error;
                }};
    }

    TSession Session{MakeNullBitmap, nullptr, 3};
    TExplorerSession Explorer{Session};
    int Pauses = 0;
    int Steps = 0;
};

} // namespace

// A frame that ran untraced is traced by one single step; a traced one is followed as it is,
// and a second follow changes nothing.
TEST_F(ExplorerSessionTest, FollowTracesTheShownFrameOnlyWhenItWasNot) {
    Session.IdleFrame();
    ASSERT_EQ(Explorer.Follow(FrontEnd()), "");
    EXPECT_EQ(Pauses, 1);
    EXPECT_EQ(Steps, 1);
    EXPECT_EQ(Session.Plate().FrameCount, 2);
    EXPECT_TRUE(Explorer.Following());
    EXPECT_TRUE(Explorer.Shown());
    EXPECT_EQ(Session.Mode(), TRunMode::Following);
    EXPECT_EQ(Explorer.Follow(FrontEnd()), "");
    EXPECT_EQ(Steps, 1);

    // Shown, the Explorer traces every frame: following it again takes no step.
    Explorer.Leave();
    Session.SingleStep();
    ASSERT_EQ(Explorer.Follow(FrontEnd()), "");
    EXPECT_EQ(Steps, 1);
    EXPECT_TRUE(Explorer.Following());
}

// A frame, or nodes created on the plate, end following; a frame without a search says so.
TEST_F(ExplorerSessionTest, FrameOrChangedPlateEndsFollowing) {
    Explorer.Follow(FrontEnd());
    ASSERT_TRUE(Explorer.Following());
    Session.SingleStep();
    EXPECT_FALSE(Explorer.Following());
    EXPECT_EQ(Session.Mode(), TRunMode::Running);

    Explorer.Follow(FrontEnd());
    ASSERT_TRUE(Explorer.Following());
    Session.Input(CreateInput("3"));
    Explorer.PlateChanged();
    EXPECT_FALSE(Explorer.Following());

    Session.NewPlate();
    Explorer.PlateChanged();
    Explorer.Follow(FrontEnd());
    EXPECT_FALSE(Explorer.Following());
    EXPECT_TRUE(Explorer.NoSearch());
    EXPECT_EQ(Explorer.ModeText(), TExplorerFollow::NoSearchText());
    Session.SingleStep();
    EXPECT_FALSE(Explorer.NoSearch());
}

// Switched on between frames, the table shows the frame on the plate at once, while the
// session's compare rows stay those of frames that ran while comparing.
TEST_F(ExplorerSessionTest, ComparisonSwitchedOnShowsTheShownFrameAtOnce) {
    Session.IdleFrame();
    EXPECT_EQ(Explorer.ShownComparison(), nullptr);
    Explorer.SetCompare(true);
    EXPECT_TRUE(Explorer.Shown());
    EXPECT_TRUE(Explorer.Comparing());
    EXPECT_TRUE(Explorer.ComparisonTable().HasRows());
    ASSERT_NE(Explorer.ShownComparison(), nullptr);
    EXPECT_EQ(Explorer.ShownComparison()->Frame(), 1);
    EXPECT_EQ(Session.ComparisonRows(), "");

    Session.IdleFrame();
    EXPECT_EQ(Explorer.ShownComparison()->Frame(), 2);
    EXPECT_EQ(Session.ComparisonRows().substr(0, 2), "2,");

    // Hidden, the Explorer compares nothing and draws no comparison.
    Explorer.Choose(1);
    EXPECT_EQ(Explorer.Chosen(), 1);
    Explorer.Show(false);
    EXPECT_FALSE(Explorer.Comparing());
    EXPECT_FALSE(Session.Comparing());
    EXPECT_EQ(Explorer.ShownComparison(), nullptr);
    EXPECT_EQ(Explorer.Chosen(), -1);
}

// The figures are fed only while the Explorer is shown.
TEST_F(ExplorerSessionTest, FiguresFedWhileShown) {
    Session.IdleFrame();
    EXPECT_TRUE(Explorer.Figures().Chart().empty());
    Explorer.Show(true);
    Session.IdleFrame();
    Session.IdleFrame();
    ASSERT_EQ(Explorer.Figures().Chart().size(), 2U);
    EXPECT_EQ(Explorer.Figures().Last().Frame, 3);
}

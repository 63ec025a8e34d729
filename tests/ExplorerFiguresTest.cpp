/*
 * Checks the figures kept about frames and the texts made from them. AddFrame takes a frame's
 * figures, its cost in milliseconds and the time it ran, also in milliseconds; the chart, the axis
 * ranges, the frame rate and the table values are all derived from those calls. The last test
 * covers the text patterns that carry such values, with their numbered placeholders.
 */
#include "session/ExplorerFigures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Derives the figures from the frame number so that expected values can be worked out: frame 302
// has length 3020 and 302 expanded nodes. Odd frames have a length but no route, which shows
// whether Found is respected.
TFrameFigures FiguresOfFrame(std::int64_t frame) {
    TFrameFigures f;
    f.Frame = frame;
    f.Nodes = 50;
    f.Start = 3;
    f.Goal = 7;
    f.Found = frame % 2 == 0;
    f.Length = static_cast<std::int32_t>(frame * 10);
    f.Expanded = static_cast<std::int32_t>(frame);
    return f;
}

// Stops one short of the limit, then crosses it. After 302 frames the two oldest have dropped out
// and the chart starts at frame 3.
TEST(ExplorerFiguresTest, ChartKeepsTheLast300Frames) {
    TExplorerFigures figures;
    EXPECT_EQ(figures.FrameRange(), (TExplorerFigures::TRange{0, 0}));
    for (std::int64_t frame = 1; frame <= 299; ++frame)
        figures.AddFrame(FiguresOfFrame(frame), 0.5, static_cast<double>(frame));
    EXPECT_EQ(figures.Chart().size(), 299u);
    for (std::int64_t frame = 300; frame <= 302; ++frame)
        figures.AddFrame(FiguresOfFrame(frame), 0.5, static_cast<double>(frame));
    ASSERT_EQ(figures.Chart().size(), TExplorerFigures::ChartFrames);
    EXPECT_EQ(figures.Chart().front().Frame, 3);
    EXPECT_EQ(figures.Chart().back().Frame, 302);
    EXPECT_EQ(figures.FrameRange(), (TExplorerFigures::TRange{3, 302}));
    // A frame without a route plots length 0; the axes reach a tenth above the largest value.
    EXPECT_EQ(figures.Chart().back().Values[TExplorerFigures::RouteLength], 3020.0);
    // The frame before the last is 301, which has no route and so plots 0 in spite of its stored
    // length of 3010.
    EXPECT_EQ(figures.Chart()[figures.Chart().size() - 2].Values[TExplorerFigures::RouteLength],
              0.0);
    // 3020 plus a tenth is 3322, and 302 plus a tenth is 332.2.
    EXPECT_DOUBLE_EQ(figures.SeriesRange(TExplorerFigures::RouteLength).Max, 3322.0);
    EXPECT_DOUBLE_EQ(figures.SeriesRange(TExplorerFigures::ExpandedNodes).Max, 332.2);
    // Flat series keep an axis of some height.
    EXPECT_DOUBLE_EQ(figures.SeriesRange(TExplorerFigures::FrameMilliseconds).Max, 0.55);
}

// A lone frame 12 gets the range 12 to 13, because an axis of zero width could not be scaled.
// Values that are all 0 get a fixed height for the same reason: 10 for lengths, 0.1 for
// milliseconds.
TEST(ExplorerFiguresTest, OneFrameGivesAFrameAxisOneFrameWide) {
    TExplorerFigures figures;
    TFrameFigures none;
    none.Frame = 12;
    figures.AddFrame(none, 0.0, 0.0);
    EXPECT_EQ(figures.FrameRange(), (TExplorerFigures::TRange{12, 13}));
    EXPECT_EQ(figures.SeriesRange(TExplorerFigures::RouteLength),
              (TExplorerFigures::TRange{0, 10}));
    EXPECT_EQ(figures.SeriesRange(TExplorerFigures::FrameMilliseconds),
              (TExplorerFigures::TRange{0, 0.1}));
}

TEST(ExplorerFiguresTest, RateCountsTheFramesOfTheLastTwoSeconds) {
    TExplorerFigures figures;
    EXPECT_EQ(figures.MeasuredRate(), 0.0);
    figures.AddFrame(FiguresOfFrame(1), 1.0, 0.0);
    EXPECT_EQ(figures.MeasuredRate(), 0.0) << "one frame has no rate";
    // 10 frames a second for 3 seconds: the first second has left the window.
    for (int i = 1; i <= 30; ++i)
        figures.AddFrame(FiguresOfFrame(i + 1), 1.0, 100.0 * i);
    // The last frame is at 3000 ms, so the window begins at 1000. It spans 20 intervals in 2
    // seconds, which makes 10 a second.
    EXPECT_DOUBLE_EQ(figures.MeasuredRate(), 10.0);
    // After a pause longer than the window no rate shows until the next frame.
    figures.AddFrame(FiguresOfFrame(40), 1.0, 10000.0);
    // The previous frame was at 3000 ms, 7 seconds earlier, so the new one is alone in the window.
    EXPECT_EQ(figures.MeasuredRate(), 0.0);
    figures.AddFrame(FiguresOfFrame(41), 1.0, 10500.0);
    // One interval of 500 ms is 2 frames a second. The rate counts intervals, not frames.
    EXPECT_DOUBLE_EQ(figures.MeasuredRate(), 2.0);
}

TEST(ExplorerFiguresTest, ValuesAsTheExplorerShowsThem) {
    TExplorerFigures figures;
    TFrameFigures f = FiguresOfFrame(8);
    f.Links = 123;
    f.Hops = 4;
    f.MarksTotal = 12.3456;
    f.MarksMax = 2.0;
    figures.AddFrame(f, 1.234, 0.0);
    const auto value = [&figures](TExplorerFigures::TRow row) {
        return GermanOf(figures.Value(row));
    };
    EXPECT_EQ(value(TExplorerFigures::Frames), "8");
    // One frame has no interval to measure, so the rate reads 0.0.
    EXPECT_EQ(value(TExplorerFigures::FramesPerSecond), "0.0");
    EXPECT_EQ(value(TExplorerFigures::MillisecondsPerFrame), "1.23");
    EXPECT_EQ(value(TExplorerFigures::StartGoal), "3 → 7");
    EXPECT_EQ(value(TExplorerFigures::Found), "ja");
    EXPECT_EQ(value(TExplorerFigures::Length), "80");
    EXPECT_EQ(value(TExplorerFigures::MarksTotal), "12.35");
    EXPECT_EQ(value(TExplorerFigures::MarksMax), "2.00");
    EXPECT_EQ(GermanOf(TExplorerFigures::RowName(TExplorerFigures::MarksMax)),
              "Markierungen, max.");
    // A frame without a search.
    figures.AddFrame(TFrameFigures(), 0.0, 1.0);
    EXPECT_EQ(value(TExplorerFigures::StartGoal), "keine Suche");
    EXPECT_EQ(value(TExplorerFigures::Found), "–");
    EXPECT_EQ(figures.Value(TExplorerFigures::Found).Context, "");
}

// Placeholders are replaced in a single pass over the pattern. With "%2" and "x" as arguments, "%1
// und %2" gives "%2 und x"; replacing one number after the other would give "x und x". A lone
// percent sign, %0 and numbers without an argument stay as written.
TEST(ExplorerTextTest, ArgumentsGoInOnceAndInTheirPlaces) {
    struct Case {
        const char* Pattern;
        std::vector<std::string> Args;
        const char* Expected;
    };
    const Case cases[] = {
        {"Schritt %1 von %2", {"3", "9"}, "Schritt 3 von 9"},
        {"%2 vor %1", {"a", "b"}, "b vor a"},
        // An argument's own placeholder stays as it is.
        {"%1 und %2", {"%2", "x"}, "%2 und x"},
        {"+%1 %", {"3,8"}, "+3,8 %"},
        {"%1%", {"5"}, "5%"},
        {"%0 %3 %", {"a"}, "%0 %3 %"},
        {"100 %1", {}, "100 %1"},
        {"", {"a"}, ""},
        {"%", {"a"}, "%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillArguments(c.Pattern, c.Args), c.Expected) << c.Pattern;
    // Arguments are texts of their own, shown the same way.
    const TExplorerText role = Translatable("TSearchInspector", "Ziel");
    // With takes numbers and a nested text alike, and GermanOf resolves the nested role before it
    // goes in for %4.
    EXPECT_EQ(GermanOf(Translatable("TSearchInspector", "Knoten %1 bei (%2, %3)\nRolle: %4")
                           .With({Number(7), Number(-1), Number(20), role})),
              "Knoten 7 bei (-1, 20)\nRolle: Ziel");
}

} // namespace

#pragma once
#include "plate/FrameFigures.h"
#include "session/ExplorerText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

// The Explorer's live figures: the last frame's, each as a row of a name and a value, the
// measured frame rate, and the last frames' series that its chart plots. It is fed each frame
// that ran; how often a front-end shows what it gathered is the front-end's affair.
class TExplorerFigures {
  public:
    // Frames the chart keeps.
    static constexpr std::size_t ChartFrames = 300;
    // The measured rate counts the frames of this last stretch of time.
    static constexpr double RateWindowMilliseconds = 2000.0;

    enum TRow {
        Frames,
        FramesPerSecond,
        MillisecondsPerFrame,
        Nodes,
        Links,
        StartGoal,
        Found,
        Hops,
        Length,
        Expanded,
        OpenPeak,
        MarksTotal,
        MarksMax,
        RowCount
    };

    // The chart's series, each on a value axis of its own.
    enum TSeries { RouteLength, ExpandedNodes, FrameMilliseconds, SeriesCount };
    struct TChartPoint {
        std::int64_t Frame = 0;
        // By TSeries; a frame without a route has length 0.
        std::array<double, SeriesCount> Values{};
    };
    struct TRange {
        double Min = 0.0;
        double Max = 0.0;
        bool operator==(const TRange&) const = default;
    };

    // A frame ran with these figures, taking milliseconds, and ended at atMilliseconds on the
    // caller's steady clock.
    void AddFrame(const TFrameFigures& figures, double milliseconds, double atMilliseconds);

    const TFrameFigures& Last() const { return FLast; }
    double LastMilliseconds() const { return FLastMilliseconds; }
    // Frames per second over the rate window; 0 before two frames.
    double MeasuredRate() const;

    static TExplorerText RowName(TRow row);
    // A row's value as shown.
    TExplorerText Value(TRow row) const;

    // Oldest first, at most ChartFrames.
    const std::deque<TChartPoint>& Chart() const { return FChart; }
    static TExplorerText SeriesName(TSeries series);
    // Decimals of a series' axis labels.
    static int SeriesDecimals(TSeries series);
    static TExplorerText FrameAxisName();
    // The frame axis spans the points shown, at least one frame wide.
    TRange FrameRange() const;
    // From 0 to a tenth above the series' largest value, with a floor so that a flat series
    // does not make a flat axis.
    TRange SeriesRange(TSeries series) const;

  private:
    TFrameFigures FLast;
    double FLastMilliseconds = 0.0;
    std::deque<TChartPoint> FChart;
    // When the frames of the rate window ended.
    std::deque<double> FFrameEnds;
};

/*
 * Collects figures frame by frame and gives them out as table rows and chart series. AddFrame
 * replaces the last frame's figures, appends a chart point and a time stamp, and trims both
 * histories. Value reads the last figures and the measured rate, while FrameRange and SeriesRange
 * derive the axes from the chart points still kept. Time stamps must not run backwards, because
 * old ones are dropped from the front.
 */
#include "session/ExplorerFigures.h"

#include <algorithm>

void TExplorerFigures::AddFrame(const TFrameFigures& figures, double milliseconds,
                                double atMilliseconds) {
    FLast = figures;
    FLastMilliseconds = milliseconds;
    TChartPoint point;
    point.Frame = figures.Frame;
    // A frame without a route is charted as 0, so the series has a point for every frame added.
    point.Values[RouteLength] = figures.Found ? figures.Length : 0.0;
    point.Values[ExpandedNodes] = figures.Expanded;
    point.Values[FrameMilliseconds] = milliseconds;
    FChart.push_back(point);
    // Each call adds one point, so removing one is enough to hold the limit.
    if (FChart.size() > ChartFrames)
        FChart.pop_front();
    FFrameEnds.push_back(atMilliseconds);
    // A stamp exactly as old as the window stays. After a long pause only the newest may remain,
    // and the rate reads 0 until another frame arrives.
    while (FFrameEnds.size() > 1 && FFrameEnds.front() < atMilliseconds - RateWindowMilliseconds)
        FFrameEnds.pop_front();
}

double TExplorerFigures::MeasuredRate() const {
    // A rate needs two stamps some time apart; this also keeps the divisor below from being zero.
    if (FFrameEnds.size() < 2 || FFrameEnds.back() <= FFrameEnds.front())
        return 0.0;
    // Stamps enclose one interval fewer than their number: 11 stamps over 500 ms give 1000 * 10 /
    // 500 = 20 frames per second.
    return 1000.0 * static_cast<double>(FFrameEnds.size() - 1) /
           (FFrameEnds.back() - FFrameEnds.front());
}

TExplorerText TExplorerFigures::RowName(TRow row) {
    static const TExplorerText names[RowCount] = {
        Translatable("TExplorerDock", "Bilder seit Start"),
        Translatable("TExplorerDock", "Bilder pro Sekunde"),
        Translatable("TExplorerDock", "ms pro Bild"),
        Translatable("TExplorerDock", "Knotenpunkte"),
        Translatable("TExplorerDock", "Verbindungen"),
        Translatable("TExplorerDock", "Start → Ziel"),
        Translatable("TExplorerDock", "Pfad gefunden"),
        Translatable("TExplorerDock", "Pfadkanten"),
        Translatable("TExplorerDock", "Pfadlänge"),
        Translatable("TExplorerDock", "expandierte Knoten"),
        Translatable("TExplorerDock", "offene Liste, max."),
        Translatable("TExplorerDock", "Markierungen, Summe"),
        Translatable("TExplorerDock", "Markierungen, max."),
    };
    // The array follows TRow's order, so a new row needs its name at the same place.
    return names[row];
}

TExplorerText TExplorerFigures::Value(TRow row) const {
    const TFrameFigures& f = FLast;
    // A negative start node marks a frame without a search. Only the start-goal and found rows
    // word this specially; the others show their numbers as stored.
    const bool searched = f.Start >= 0;
    switch (row) {
    case Frames:
        return Number(f.Frame);
    case FramesPerSecond:
        return Decimal(MeasuredRate(), 1);
    case MillisecondsPerFrame:
        return Decimal(FLastMilliseconds, 2);
    case Nodes:
        return Number(f.Nodes);
    case Links:
        return Number(f.Links);
    case StartGoal:
        return searched ? Verbatim(std::to_string(f.Start) + " → " + std::to_string(f.Goal))
                        : Translatable("TExplorerDock", "keine Suche");
    case Found:
        if (!searched)
            return Verbatim("–");
        return f.Found ? Translatable("TExplorerDock", "ja")
                       : Translatable("TExplorerDock", "nein");
    case Hops:
        return Number(f.Hops);
    case Length:
        return Number(f.Length);
    case Expanded:
        return Number(f.Expanded);
    case OpenPeak:
        return Number(f.OpenPeak);
    case MarksTotal:
        return Decimal(f.MarksTotal, 2);
    // MarksMax is answered by the return after the switch.
    case MarksMax:
    case RowCount:
        break;
    }
    return Decimal(f.MarksMax, 2);
}

TExplorerText TExplorerFigures::SeriesName(TSeries series) {
    static const TExplorerText names[SeriesCount] = {
        Translatable("TExplorerDock", "Pfadlänge"),
        Translatable("TExplorerDock", "expandiert"),
        Translatable("TExplorerDock", "ms pro Bild"),
    };
    return names[series];
}

int TExplorerFigures::SeriesDecimals(TSeries series) {
    return series == FrameMilliseconds ? 1 : 0;
}

TExplorerText TExplorerFigures::FrameAxisName() {
    return Translatable("TExplorerDock", "Bild");
}

TExplorerFigures::TRange TExplorerFigures::FrameRange() const {
    if (FChart.empty())
        return {};
    const auto first = static_cast<double>(FChart.front().Frame);
    // The range is at least one frame wide: a single point at frame 7 gives 7 to 8, not an axis of
    // no width.
    return {first, std::max(static_cast<double>(FChart.back().Frame), first + 1)};
}

TExplorerFigures::TRange TExplorerFigures::SeriesRange(TSeries series) const {
    double largest = 0.0;
    for (const TChartPoint& point : FChart)
        largest = std::max(largest, point.Values[static_cast<std::size_t>(series)]);
    // The floor keeps an all-zero series from giving an empty range, and the tenth on top leaves
    // room above the peak. For a count, a largest value of 200 gives about 220, while 4 gives 10.
    const double floor = series == FrameMilliseconds ? 0.1 : 10.0;
    return {0.0, std::max(floor, 1.1 * largest)};
}

#include "plate/FrameFigures.h"

#include <algorithm>
#include <cstdio>

TFrameFigures FrameFiguresOf(const TPlate& plate) {
    TFrameFigures f;
    f.Frame = plate.FrameCount;
    f.Nodes = plate.FNodes.Count();
    for (std::int32_t i = 0; i < f.Nodes; ++i) {
        const TAgent& node = plate.FNodes[i];
        f.Links += static_cast<std::int64_t>(node.FNeighbours.size());
        for (const auto& [index, value] : node.FMarks.Positive()) {
            f.MarksTotal += value;
            f.MarksMax = std::max(f.MarksMax, value);
        }
    }
    if (!plate.Search.FrameSearched)
        return f;
    f.Start = plate.FNodes.IndexOf(plate.Search.StartNode);
    f.Goal = plate.FNodes.IndexOf(plate.Search.GoalNode);
    f.Found = plate.Search.PathFound == 1;
    f.Expanded = plate.SearchFigures().Expanded;
    f.OpenPeak = plate.SearchFigures().OpenPeak;
    // After "Delete 10 Pts" the goal of the last search may be gone.
    if (f.Found) {
        f.Hops = static_cast<std::int32_t>(plate.Search.FPathList.size());
        f.Length = f.Goal < 0 ? 0 : plate.FNodes[f.Goal].FCostSoFar;
    }
    return f;
}

std::string FiguresCsvHeader() {
    return "frame,nodes,links,start,goal,found,hops,length,expanded,open_peak,marks_total,"
           "marks_max\n";
}

std::string FiguresCsvRow(const TFrameFigures& f) {
    const auto index = [](std::int32_t i) { return i < 0 ? std::string("-") : std::to_string(i); };
    char marks[64];
    std::snprintf(marks, sizeof marks, "%.17g,%.17g", f.MarksTotal, f.MarksMax);
    return std::to_string(f.Frame) + ',' + std::to_string(f.Nodes) + ',' + std::to_string(f.Links) +
           ',' + index(f.Start) + ',' + index(f.Goal) + ',' + (f.Found ? "1" : "0") + ',' +
           std::to_string(f.Hops) + ',' + std::to_string(f.Length) + ',' +
           std::to_string(f.Expanded) + ',' + std::to_string(f.OpenPeak) + ',' + marks + '\n';
}

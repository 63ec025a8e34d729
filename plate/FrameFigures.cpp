/*
 * Condenses a plate into the figures of its latest frame and prints them as CSV, without changing
 * the plate. FrameFiguresOf counts nodes, links and markings and takes the trail length each time,
 * but fills the search fields only when that frame ran a search. Lengths come from the nodes'
 * positions at the time of the call.
 */
#include "plate/FrameFigures.h"

#include "base/PlateMath.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Looks one way only, from node to other, so TrailLength asks from both ends.
bool Lists(const TAgent& node, std::int32_t other) {
    return std::any_of(node.FNeighbours.begin(), node.FNeighbours.end(),
                       [other](const TNeighbour& e) { return e.Index == other; });
}

std::int64_t Distance(const TNodeList& nodes, std::int32_t a, std::int32_t b) {
    return PlateDistance(nodes[a].FX, nodes[a].FY, nodes[b].FX, nodes[b].FY);
}

// The route's summed link distances: the path list runs from the goal back to the node after
// the start. 0 when one of its nodes has left the collection (after "Delete 10 Pts").
std::int64_t RouteLength(const TPlate& plate) {
    const TNodeList& nodes = plate.FNodes;
    const std::int32_t start = nodes.IndexOf(plate.Search.StartNode);
    std::int64_t length = 0;
    std::int32_t from = -1;
    // Each turn adds the link from the previous entry to this one. For the list goal, B, A the
    // loop adds goal-B and B-A; the link A-start is left for the return, since the start is not
    // listed.
    for (const TNodeRef& ref : plate.Search.FPathList) {
        const std::int32_t to = nodes.IndexOf(ref);
        if (to < 0)
            return 0;
        if (from >= 0)
            length += Distance(nodes, from, to);
        from = to;
    }
    return start < 0 || from < 0 ? 0 : length + Distance(nodes, from, start);
}

} // namespace

std::int64_t TrailLength(const TNodeList& nodes) {
    // Marked pairs are far fewer than links: start from the markings.
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    const std::int32_t count = nodes.Count();
    for (std::int32_t a = 0; a < count; ++a)
        for (const auto& [b, value] : nodes[a].FMarks.Positive()) {
            if (value < 1.0 || b >= count || b == a)
                continue;
            // Smaller index first: markings 7 to 3 and 3 to 7 both become (3, 7), which the sort
            // brings together for unique to reduce to one.
            if (Lists(nodes[a], b) || Lists(nodes[b], a))
                pairs.emplace_back(std::min(a, b), std::max(a, b));
        }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    std::int64_t length = 0;
    for (const auto& [a, b] : pairs)
        length += Distance(nodes, a, b);
    return length;
}

TFrameFigures FrameFiguresOf(const TPlate& plate) {
    TFrameFigures f;
    f.Frame = plate.FrameCount;
    f.Nodes = plate.FNodes.Count();
    for (std::int32_t i = 0; i < f.Nodes; ++i) {
        const TAgent& node = plate.FNodes[i];
        f.Links += static_cast<std::int64_t>(node.FNeighbours.size());
        // Floating-point sums depend on their order, and the CSV prints 17 digits, so another
        // order could change the text.
        for (const auto& [index, value] : node.FMarks.Positive()) {
            f.MarksTotal += value;
            f.MarksMax = std::max(f.MarksMax, value);
        }
    }
    f.TrailLength = TrailLength(plate.FNodes);
    if (!plate.Search.FrameSearched)
        return f;
    f.Start = plate.FNodes.IndexOf(plate.Search.StartNode);
    f.Goal = plate.FNodes.IndexOf(plate.Search.GoalNode);
    f.Found = plate.Search.PathFound == 1;
    f.Expanded = plate.SearchFigures().Expanded;
    f.OpenPeak = plate.SearchFigures().OpenPeak;
    if (f.Found) {
        f.Hops = static_cast<std::int32_t>(plate.Search.FPathList.size());
        f.Length = RouteLength(plate);
    }
    return f;
}

// Thirteen columns, in the order FiguresCsvRow writes its values; change both together.
std::string FiguresCsvHeader() {
    return "frame,nodes,links,start,goal,found,hops,length,expanded,open_peak,marks_total,"
           "marks_max,trail_length\n";
}

std::string FiguresCsvRow(const TFrameFigures& f) {
    const auto index = [](std::int32_t i) { return i < 0 ? std::string("-") : std::to_string(i); };
    // 17 significant digits bring a double back exactly. One takes at most 24 characters, so two
    // with the comma and the ending zero need 50 of the 64.
    char marks[64];
    std::snprintf(marks, sizeof marks, "%.17g,%.17g", f.MarksTotal, f.MarksMax);
    return std::to_string(f.Frame) + ',' + std::to_string(f.Nodes) + ',' + std::to_string(f.Links) +
           ',' + index(f.Start) + ',' + index(f.Goal) + ',' + (f.Found ? "1" : "0") + ',' +
           std::to_string(f.Hops) + ',' + std::to_string(f.Length) + ',' +
           std::to_string(f.Expanded) + ',' + std::to_string(f.OpenPeak) + ',' + marks + ',' +
           std::to_string(f.TrailLength) + '\n';
}

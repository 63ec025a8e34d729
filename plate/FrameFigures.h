#pragma once
#include "plate/Plate.h"

#include <cstdint>
#include <string>

// The figures of the frame that ran last: what the Explorer shows and the runner's csv writes.
struct TFrameFigures {
    std::int64_t Frame = 0;
    std::int32_t Nodes = 0;
    // Neighbour-list entries of all nodes together.
    std::int64_t Links = 0;
    // Indices of start and goal; -1 when the frame ran no search.
    std::int32_t Start = -1;
    std::int32_t Goal = -1;
    bool Found = false;
    // Edges of the route: the entries of the path list.
    std::int32_t Hops = 0;
    // The route's summed link distances (its cost at the goal while trails are off).
    std::int64_t Length = 0;
    std::int32_t Expanded = 0;
    std::int32_t OpenPeak = 0;
    // Sum and largest of all positive markings, summed in ascending node, then marking index.
    double MarksTotal = 0.0;
    double MarksMax = 0.0;
    // The trail network: the summed distances of linked node pairs marked at least 1 either way.
    std::int64_t TrailLength = 0;
};

TFrameFigures FrameFiguresOf(const TPlate& plate);

// The summed distances, at present positions, of the node pairs, each once, of which one lists
// the other as a neighbour and whose marking in either direction is at least 1.
std::int64_t TrailLength(const TNodeList& nodes);

// The header row and one row of the figures as CSV, each with its line end.
std::string FiguresCsvHeader();
std::string FiguresCsvRow(const TFrameFigures& figures);

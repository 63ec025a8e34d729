#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

// The figures of one run, in runs.csv's column order.
inline constexpr std::array<const char*, 9> RunFigureNames{
    "found_share", "length_mean", "hops_mean",    "expanded_mean", "links_mean",
    "marks_total", "marks_max",   "trail_length", "detour_mean"};
inline constexpr std::size_t RunFigureCount = RunFigureNames.size();
// The one figure that comes from the run's comparison rows.
inline constexpr std::size_t DetourMeanFigure = 8;

// Empty where the run has no value (the route's means when no measured frame found one).
using TRunFigures = std::array<std::optional<double>, RunFigureCount>;

// What a run's figures file should hold: a row for each of the frames after the warm-up, on
// a plate of that many nodes.
struct TRunShape {
    std::int64_t Warmup = 0;
    std::int64_t Frames = 0;
    std::int32_t Nodes = 0;
};

struct TRunFiguresRead {
    TRunFigures Figures;
    // Why the file is not a whole figures file of that run; empty when it is.
    std::string Fault;
};

// Reduces the rows the runner's csv wrote for a run: the share of frames with a route, the
// means of route length and hops over those frames, the means of nodes expanded and links
// over all, the markings and the trail length of the last frame. Sums in the order of the
// rows. Leaves the detour empty.
TRunFiguresRead ReduceFigures(std::istream& in, const TRunShape& shape);

struct TDetourRead {
    // Empty when no measured frame had a route longer than 0.
    std::optional<double> DetourMean;
    std::string Fault;
};

// Reduces the rows the runner's compare wrote for a run: over the frames with a route whose
// shortest length is above 0, the mean of the frame's own route length divided by
// Dijkstra's, minus 1. Sums in the order of the rows.
TDetourRead ReduceComparison(std::istream& in, const TRunShape& shape);

#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

// The figures of one run, in runs.csv's column order.
inline constexpr std::array<const char*, 7> RunFigureNames{
    "found_share", "length_mean", "hops_mean", "expanded_mean",
    "links_mean",  "marks_total", "marks_max"};
inline constexpr std::size_t RunFigureCount = RunFigureNames.size();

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
// over all, the markings of the last frame. Sums in the order of the rows.
TRunFiguresRead ReduceFigures(std::istream& in, const TRunShape& shape);

#pragma once
#include "sweep/Sweep.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

struct TSweepFault {
    std::int32_t Line = 0;
    std::string Reason;
};

// A sweep file read: the sweep, or the first fault found in it.
struct TSweepFile {
    TSweep Sweep;
    std::optional<TSweepFault> Fault;
};

// More runs than this are refused, so that a typing slip in a seed range does not ask for
// billions of plates.
inline constexpr std::int64_t MaxSweepRuns = 100000;

// Reads a sweep file: UTF-8 text, one line each of
//   nodes N | warmup N | frames N | seeds A..B | seeds S... | set NAME V | vary NAME V...
// (words apart by single spaces; blank lines and lines starting with '#' skipped). NAME is a
// slider's name or "nodes". frames, seeds and the node count are needed; warmup is 0 unless
// given.
TSweepFile ReadSweepFile(std::istream& in);

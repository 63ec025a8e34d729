#pragma once
#include "sweep/Sweep.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TRunFailure {
    std::int64_t Number = 0;
    std::string Message;
};

// Plays one run's script exactly as astar-graph-run plays it, on one thread and without
// pictures, into the run's file in the output folder (whose folder runs must exist).
// Empty on success.
std::string PlayRun(const TSweep& sweep, const TSweepRun& run, const std::string& outDir);

// Plays the runs with the given numbers, jobs of them side by side, each on a thread of its
// own. progress(done) is called on the calling thread now and then while they run, and once
// at the end. Returns the failed runs in ascending order.
std::vector<TRunFailure> PlayRuns(const TSweep& sweep, const std::vector<std::int64_t>& numbers,
                                  const std::string& outDir, std::int32_t jobs,
                                  const std::function<void(std::int64_t done)>& progress);

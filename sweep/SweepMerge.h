#pragma once
#include "sweep/Sweep.h"

#include <iosfwd>
#include <optional>
#include <string>

// Builds runs.csv, summary.csv and, with a gnuplot, the pictures from the runs' files in the
// output folder. Returns the exit status: 0, or 1 when runs have no file (named on err), a
// file is damaged, or a result cannot be written. Without a gnuplot it writes the CSVs alone
// and says so in one line on err.
int MergeSweep(const TSweep& sweep, const std::string& outDir,
               const std::optional<std::string>& gnuplot, std::ostream& err);

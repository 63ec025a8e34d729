#pragma once
#include "sweep/Sweep.h"
#include "sweep/SweepTables.h"

#include <optional>
#include <string>
#include <vector>

// The gnuplot script that draws, into the output folder, F.png for each figure F over the
// first varied control, one line per value of the second, intervals as bars; with more than
// two varied controls one picture per combination of the others, named after them
// (F-NAME-V-....png). Empty when nothing varies or no figure has a value.
std::string PlotScript(const TSweep& sweep, const std::vector<TSummaryRow>& rows,
                       const std::string& outDir);

// The program's path on PATH; empty when it is not there.
std::optional<std::string> FindOnPath(const std::string& program);

// Runs the gnuplot at the given path on the script; a message when it fails.
std::string RunGnuplot(const std::string& gnuplot, const std::string& script);

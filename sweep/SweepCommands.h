#pragma once
#include "sweep/Sweep.h"

#include <string>

// A word for the POSIX shell: in single quotes unless it needs none.
std::string ShellWord(const std::string& word);

// One self-contained shell command that plays the run with the runner program and leaves the
// run's files in the output folder: it creates the folder runs, pipes the run's script into
// `runner --threads 1 -` writing run-K.compare.csv.part and run-K.csv.part, and renames them
// to run-K.compare.csv, then run-K.csv, once the runner succeeded.
std::string RunCommand(const TSweep& sweep, const TSweepRun& run, const std::string& outDir,
                       const std::string& runner);

#pragma once
#include "sweep/RunFigures.h"
#include "sweep/Sweep.h"
#include "sweep/SweepTables.h"

#include <cstdint>
#include <string>
#include <vector>

// Where a sweep's files go in its output folder: runs/run-K.csv, the figures the runner
// wrote for run K, and runs/run-K.compare.csv, its comparison rows, each written first as a
// .part file and renamed when the run is done, the comparison first, so that a run-K.csv
// always has its comparison beside it and both are whole; runs.csv and summary.csv beside the
// folder runs.
std::string RunsFolder(const std::string& outDir);
std::string RunFile(const std::string& outDir, std::int64_t number);
std::string PartFile(const std::string& outDir, std::int64_t number);
std::string CompareFile(const std::string& outDir, std::int64_t number);
std::string ComparePartFile(const std::string& outDir, std::int64_t number);
// The files the run's script writes: the .part files.
TRunFileNames RunPartFiles(const std::string& outDir, std::int64_t number);
// Whether both files of the run are there.
bool RunDone(const std::string& outDir, std::int64_t number);

// Creates the output folder and its folder runs; the reason when it cannot.
std::string MakeOutputFolders(const std::string& outDir);

// The runs' files read and reduced: the figures of every run, or which runs lack a file and
// which files are damaged.
struct TRunFiles {
    std::vector<TRunFigures> Figures;
    std::vector<std::int64_t> Missing;
    // A message for each damaged file, naming it.
    std::vector<std::string> Damaged;
};
TRunFiles ReadRunFiles(const TSweep& sweep, const std::string& outDir);

// Numbers as ranges: "3, 7..9".
std::string RunRanges(const std::vector<std::int64_t>& numbers);

// Writes runs.csv and summary.csv; a message naming the file when one cannot be written.
std::string WriteTables(const TSweep& sweep, const std::vector<TRunFigures>& runs,
                        const std::vector<TSummaryRow>& rows, const std::string& outDir);

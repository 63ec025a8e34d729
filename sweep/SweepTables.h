#pragma once
#include "sweep/RunFigures.h"
#include "sweep/Summary.h"
#include "sweep/Sweep.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One combination of the varied values and the summaries of its runs' figures.
struct TSummaryRow {
    std::vector<std::int32_t> Values;
    std::int64_t Runs = 0;
    std::array<TFigureSummary, RunFigureCount> Figures;
};

// A number as C's %.17g prints it, which reads back to the same double.
std::string Number17(double v);

// runs.csv: a row per run (runs[k - 1] is run k): the varied values, the seed, the figures.
std::string RunsCsv(const TSweep& sweep, const std::vector<TRunFigures>& runs);

// The summary of each combination's runs, in the order of the combinations.
std::vector<TSummaryRow> SummaryRows(const TSweep& sweep, const std::vector<TRunFigures>& runs);

// summary.csv: a row per combination: the varied values, the runs, and for each figure its
// mean, standard deviation and interval.
std::string SummaryCsv(const TSweep& sweep, const std::vector<TSummaryRow>& rows);

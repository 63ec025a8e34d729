/*
 * Turns the run files into tables and then pictures, each stage resting on the one before:
 * reading, summing up, writing the CSVs, plotting. A fault ends it with status 1, but CSVs already
 * written stay when gnuplot fails.
 */
#include "sweep/SweepMerge.h"

#include "sweep/SweepOutput.h"
#include "sweep/SweepPlots.h"

#include <ostream>

int MergeSweep(const TSweep& sweep, const std::string& outDir,
               const std::optional<std::string>& gnuplot, std::ostream& err) {
    const TRunFiles files = ReadRunFiles(sweep, outDir);
    if (!files.Missing.empty())
        err << RunsFolder(outDir) << ": " << files.Missing.size() << " of " << sweep.Runs()
            << " runs have no file: " << RunRanges(files.Missing) << "\n";
    for (const std::string& damaged : files.Damaged)
        err << damaged << "\n";
    // The figures carry no run number, only their place in the list, so a gap would shift all
    // later runs; nothing is summed up until the list is whole.
    if (!files.Missing.empty() || !files.Damaged.empty())
        return 1;
    const std::vector<TSummaryRow> rows = SummaryRows(sweep, files.Figures);
    if (const std::string fault = WriteTables(sweep, files.Figures, rows, outDir); !fault.empty()) {
        err << fault << "\n";
        return 1;
    }
    const std::string script = PlotScript(sweep, rows, outDir);
    // Empty when no control is varied or no figure has a mean to draw; the tables are then the
    // full result.
    if (script.empty())
        return 0;
    if (!gnuplot) {
        err << "gnuplot is not installed: " << outDir << " holds the CSVs without pictures\n";
        return 0;
    }
    if (const std::string fault = RunGnuplot(*gnuplot, script); !fault.empty()) {
        err << fault << "\n";
        return 1;
    }
    return 0;
}

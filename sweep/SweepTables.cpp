/*
 * Turns the figures of a sweep's runs into CSV text and into one summary row per combination.
 * Everything rests on one numbering: runs count from 1, and the runs of a combination stand
 * together, one per seed. SummaryCsv prints the rows SummaryRows builds, while RunsCsv works on
 * the raw figures.
 */
#include "sweep/SweepTables.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {

// The comma leads here and trails in ValueCells, so the seed or runs column between them needs
// none: values 3 and 7, seed 42 and figure 1.5 give 3,7,42,1.5. A missing figure leaves an empty
// cell, which keeps later columns in place.
std::string Cell(const std::optional<double>& v) {
    std::string cell(",");
    if (v)
        cell += Number17(*v);
    return cell;
}

std::string ControlsHeader(const TSweep& sweep) {
    std::string header;
    for (const TSweepVaried& varied : sweep.Varied)
        header += varied.Control.Name + ",";
    return header;
}

std::string ValueCells(const std::vector<std::int32_t>& values) {
    std::string cells;
    for (const std::int32_t v : values)
        cells += std::to_string(v) + ",";
    return cells;
}

} // namespace

std::string Number17(double v) {
    // The longest finite result, such as -1.7976931348623157e+308, has 24 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string RunsCsv(const TSweep& sweep, const std::vector<TRunFigures>& runs) {
    std::string csv = ControlsHeader(sweep) + "seed";
    for (const char* name : RunFigureNames)
        csv += std::string(",") + name;
    csv += "\n";
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const TSweepRun run = SweepRun(sweep, static_cast<std::int64_t>(k) + 1);
        csv += ValueCells(run.Values) + std::to_string(run.Seed);
        for (const std::optional<double>& figure : runs[k])
            csv += Cell(figure);
        csv += "\n";
    }
    return csv;
}

std::vector<TSummaryRow> SummaryRows(const TSweep& sweep, const std::vector<TRunFigures>& runs) {
    const auto seeds = static_cast<std::int64_t>(sweep.Seeds.size());
    std::vector<TSummaryRow> rows;
    for (std::int64_t c = 0; c < sweep.Combinations(); ++c) {
        TSummaryRow row;
        // With 3 seeds, combination 2 begins at run 7, and its figures are runs[6] to runs[8].
        row.Values = SweepRun(sweep, c * seeds + 1).Values;
        row.Runs = seeds;
        for (std::size_t f = 0; f < RunFigureCount; ++f) {
            // Runs without this figure are skipped, so a summary can rest on fewer values than
            // row.Runs, even on none.
            std::vector<double> values;
            for (std::int64_t s = 0; s < seeds; ++s)
                if (const auto& v = runs[static_cast<std::size_t>(c * seeds + s)][f])
                    values.push_back(*v);
            row.Figures[f] = Summarize(values);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string SummaryCsv(const TSweep& sweep, const std::vector<TSummaryRow>& rows) {
    std::string csv = ControlsHeader(sweep) + "runs";
    // Must keep the order in which the row loop writes Mean, Sd, Lo and Hi.
    for (const char* name : RunFigureNames)
        for (const char* part : {"_mean", "_sd", "_lo", "_hi"})
            csv += std::string(",") + name + part;
    csv += "\n";
    for (const TSummaryRow& row : rows) {
        csv += ValueCells(row.Values) + std::to_string(row.Runs);
        for (const TFigureSummary& s : row.Figures)
            csv += Cell(s.Mean) + Cell(s.Sd) + Cell(s.Lo) + Cell(s.Hi);
        csv += "\n";
    }
    return csv;
}

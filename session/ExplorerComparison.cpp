/*
 * Turns the rows of a frame's search comparison into table texts. Show stores the rows and the
 * shortest length among the routes found; Cell reads only that state, so the same rows can be
 * asked for in either language. ExcessText measures a route against the shortest length and has
 * OneDecimal format the percentage.
 */
#include "session/ExplorerComparison.h"

#include "session/ExplorerSearchView.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* const NoValue = "–";

// A non-negative number with one decimal and the language's separators: "1.134,5" in German,
// "1,134.5" in English.
std::string OneDecimal(double value, TLanguage language) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.1f", value);
    const std::string plain = digits;
    const std::size_t point = plain.find('.');
    const char group = language == TLanguage::German ? '.' : ',';
    std::string text;
    for (std::size_t i = 0; i < point; ++i) {
        // A separator goes where a multiple of three digits remains before the point: "1134.5" has
        // its point at 4, so one falls before index 1. The test on i keeps "134.5" from starting
        // with one.
        if (i > 0 && (point - i) % 3 == 0)
            text += group;
        text += plain[i];
    }
    text += language == TLanguage::German ? ',' : '.';
    text.append(plain, point + 1);
    return text;
}

} // namespace

std::string ExcessText(const TRouteFigures& route, std::optional<std::int64_t> shortest,
                       TLanguage language) {
    const bool german = language == TLanguage::German;
    if (!route.Found || !shortest)
        return NoValue;
    // The sign written below is always "+", so shortest must not exceed the route's length; Show's
    // minimum ensures this for Cell.
    const std::int64_t excess = route.Length - *shortest;
    // Tested on the whole number, not the rounded percentage: 1 over 10000 shows "+0,0 %", not "±0
    // %".
    if (excess == 0)
        return german ? "±0 %" : "±0%";
    // 1038 against 1000 gives 3.8. A shortest length of 0 cannot be divided by, so any excess over
    // it counts as 100 percent.
    const double percent =
        *shortest > 0 ? 100.0 * static_cast<double>(excess) / static_cast<double>(*shortest)
                      : 100.0;
    std::string text = "+";
    text += OneDecimal(percent, language);
    text += german ? " %" : "%";
    return text;
}

void TExplorerComparison::Show(const TFrameComparison& comparison) {
    // Both are cleared first, so a comparison without rows also empties the table shown before.
    FShown.reset();
    FShortest.reset();
    if (!comparison.HasRows())
        return;
    FShown = comparison.Rows();
    for (const TCompareRow& row : *FShown)
        if (row.Figures.Found)
            FShortest = std::min(FShortest.value_or(row.Figures.Length), row.Figures.Length);
}

TExplorerText TExplorerComparison::ColumnName(TColumn column) {
    // Short, and broken where a line break saves width, so that all columns fit beside the
    // plate window within 1280 pixels.
    static const TExplorerText names[ColumnCount] = {
        Translatable("TComparisonTable", "Suche"),
        Translatable("TComparisonTable", "Pfad"),
        Translatable("TComparisonTable", "Länge"),
        Translatable("TComparisonTable", "Umweg"),
        Translatable("TComparisonTable", "Kanten"),
        Translatable("TComparisonTable", "expan-\ndiert"),
        Translatable("TComparisonTable", "offene\nListe max."),
    };
    // The names stand in TColumn's order; ColumnCount is no valid index.
    return names[column];
}

TExplorerText TExplorerComparison::Cell(std::size_t row, TColumn column, TLanguage language) const {
    // The frame's own search, then those of TFrameComparison::Orders.
    static const TExplorerText titles[RowCount] = {
        Translatable("TComparisonTable", "vorgegebene Suche"),
        Translatable("TComparisonTable", "Dijkstra"),
        Translatable("TComparisonTable", "A* (Lehrbuch)"),
        Translatable("TComparisonTable", "gierige Suche"),
    };
    // Titles do not depend on FShown, so this column is filled even without rows.
    if (column == Search)
        return titles[row];
    if (!FShown)
        return Verbatim(NoValue);
    const TRouteFigures& f = (*FShown)[row].Figures;
    switch (column) {
    case Found:
        return f.Found ? Translatable("TComparisonTable", "ja")
                       : Translatable("TComparisonTable", "nein");
    case Length:
        return f.Found ? Number(f.Length) : Verbatim(NoValue);
    case Excess:
        return Verbatim(ExcessText(f, FShortest, language));
    case Hops:
        return f.Found ? Number(f.Hops) : Verbatim(NoValue);
    // The search's effort is shown even when it found no route, unlike length and hops.
    case Expanded:
        return Number(f.Expanded);
    // OpenPeak leaves the switch for the return below; Search was answered above.
    case OpenPeak:
    case Search:
    case ColumnCount:
        break;
    }
    return Number(f.OpenPeak);
}

std::optional<std::uint32_t> TExplorerComparison::RowColor(std::size_t row) {
    // Row 0 has no entry in Orders, and row - 1 would wrap round for it.
    if (row == 0)
        return std::nullopt;
    return CompareColor(TFrameComparison::Orders[row - 1]);
}

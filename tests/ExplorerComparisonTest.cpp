/*
 * Checks the table that compares route searches. ExcessText is tested alone with fixed lengths;
 * then a plate runs until a comparison has a route, and its figures pass through Show into
 * TExplorerComparison and come back as cell texts. Compare has to succeed before its rows can be
 * shown, and the model keeps what it was last given.
 */
#include "session/ExplorerComparison.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The excess is the extra length over the shortest, in percent with one decimal: 1038 against 1000
// is 38 / 1000, or 3.8. The sign ±0 is kept for equal lengths, so 10001 against 10000 reads +0,0
// instead. 19999 against 10000 is 99.99 percent and rounds up to 100,0.
TEST(ExcessTextTest, PercentInEachLanguagesNumbersAndWording) {
    struct Case {
        const char* Name;
        bool Found;
        std::int64_t Length;
        // An empty optional means that no shortest length is known, which differs from a shortest
        // length of 0.
        std::optional<std::int64_t> Shortest;
        const char* German;
        const char* English;
    };
    const Case cases[] = {
        {"longer", true, 1038, 1000, "+3,8 %", "+3.8%"},
        {"shortest", true, 1000, 1000, "±0 %", "±0%"},
        {"start is goal", true, 0, 0, "±0 %", "±0%"},
        {"no route", false, 0, 1000, "–", "–"},
        {"no shortest", true, 5, std::nullopt, "–", "–"},
        {"tiny, still longer", true, 10001, 10000, "+0,0 %", "+0.0%"},
        {"thousands", true, 12345, 1000, "+1.134,5 %", "+1,134.5%"},
        {"millions", true, 12345679, 1, "+1.234.567.800,0 %", "+1,234,567,800.0%"},
        {"rounded up to a new digit", true, 19999, 10000, "+100,0 %", "+100.0%"},
        // A route of length 0 is the shortest there is; any longer one counts as double.
        {"longer than nothing", true, 7, 0, "+100,0 %", "+100.0%"},
    };
    for (const Case& c : cases) {
        TRouteFigures route;
        route.Found = c.Found;
        route.Length = c.Length;
        EXPECT_EQ(ExcessText(route, c.Shortest, TLanguage::German), c.German) << c.Name;
        EXPECT_EQ(ExcessText(route, c.Shortest, TLanguage::English), c.English) << c.Name;
    }
}

// The comparison model against a frame's comparison on a plate of 80 nodes.
class ComparisonRows : public ::testing::Test {
  protected:
    // Frames until the searches link start and goal.
    const TFrameComparison& ComparedFrame() {
        Plate.Button_CreateClick("80");
        // The limit of 200 frames ends the loop even if start and goal never become linked.
        for (int frame = 0; frame < 200; ++frame) {
            Plate.Frame();
            // Compare comes first, so that Dijkstra's figures are read only after a comparison was
            // made for this frame.
            if (Comparison.Compare(Plate) &&
                Comparison.Search(TCompareOrder::Dijkstra).Figures().Found)
                break;
        }
        return Comparison;
    }

    // The cells of a row as they read in German.
    std::vector<std::string> Row(std::size_t row, TLanguage language = TLanguage::German) const {
        // Yields the cells in column order: name, found, length, excess, hops, expanded nodes and
        // open peak. The language argument changes how the excess is written, while GermanOf
        // leaves words in German.
        std::vector<std::string> cells;
        for (int column = 0; column < TExplorerComparison::ColumnCount; ++column)
            cells.push_back(GermanOf(
                Model.Cell(row, static_cast<TExplorerComparison::TColumn>(column), language)));
        return cells;
    }

    TPlate Plate;
    TFrameComparison Comparison;
    TExplorerComparison Model;
};

// Row names are there from the start. Figures show a dash instead of 0, which could be mistaken
// for a measured value.
TEST_F(ComparisonRows, BeforeAnyRowsEveryFigureIsADash) {
    EXPECT_FALSE(Model.HasRows());
    EXPECT_EQ(Row(0),
              (std::vector<std::string>{"vorgegebene Suche", "–", "–", "–", "–", "–", "–"}));
    EXPECT_EQ(Row(3), (std::vector<std::string>{"gierige Suche", "–", "–", "–", "–", "–", "–"}));
}

TEST_F(ComparisonRows, RowsShowTheFiguresWithTheExcessOverTheShortest) {
    const TFrameComparison& comparison = ComparedFrame();
    ASSERT_TRUE(comparison.HasRows());
    Model.Show(comparison);
    ASSERT_TRUE(Model.HasRows());
    // Dijkstra's route is the shortest.
    EXPECT_EQ(Row(1)[TExplorerComparison::Excess], "±0 %");
    EXPECT_EQ(Row(1, TLanguage::English)[TExplorerComparison::Excess], "±0%");
    // Row 1 holds Dijkstra's figures, so its length is the base for the excess in all rows.
    const std::int64_t shortest = comparison.Rows()[1].Figures.Length;
    for (std::size_t row = 0; row < TExplorerComparison::RowCount; ++row) {
        const TRouteFigures& f = comparison.Rows()[row].Figures;
        const std::string found = f.Found ? std::to_string(f.Length) : "–";
        const std::string hops = f.Found ? std::to_string(f.Hops) : "–";
        // The name is taken from the row itself, so this compares the figures. Length, hops and
        // excess are dashes without a route, but expanded nodes and open peak still show, since a
        // failed search also does work.
        EXPECT_EQ(Row(row), (std::vector<std::string>{Row(row)[0], f.Found ? "ja" : "nein", found,
                                                      ExcessText(f, shortest, TLanguage::German),
                                                      hops, std::to_string(f.Expanded),
                                                      std::to_string(f.OpenPeak)}))
            << "row " << row;
    }
    // The rows stay as shown while the plate runs on, and go with a comparison without rows.
    const std::vector<std::string> shown = Row(2);
    Plate.Frame();
    EXPECT_EQ(Row(2), shown);
    Model.Show(TFrameComparison());
    EXPECT_FALSE(Model.HasRows());
    EXPECT_EQ(Row(2)[TExplorerComparison::Expanded], "–");
}

} // namespace

/*
 * Follows a parameter sweep from its text to its pictures. A sweep file is parsed into a TSweep,
 * whose numbered runs each become a runner script; the figures every run writes are reduced to one
 * TRunFigures, summarised per combination of varied values and turned into a gnuplot script. The
 * first tests feed each stage with text or made-up figures, while SweepRunTest plays a small sweep
 * in a temporary folder and merges its files. Many expected values are exact messages or exact
 * script text, so a change of wording in the sweep code shows up here.
 */
#include "TempDir.h"
#include "sweep/StudentT.h"
#include "sweep/Summary.h"
#include "sweep/SweepCommands.h"
#include "sweep/SweepFile.h"
#include "sweep/SweepMerge.h"
#include "sweep/SweepOutput.h"
#include "sweep/SweepPlayer.h"
#include "sweep/SweepPlots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Hands back the fault along with the sweep, for the tests that expect one; Parsed is for text
// that has to be valid.
TSweepFile Read(const std::string& text) {
    std::istringstream in(text);
    return ReadSweepFile(in);
}

TSweep Parsed(const std::string& text) {
    TSweepFile file = Read(text);
    // ASSERT_FALSE cannot stand here, because it returns without a value from a function that must
    // return one. After a fault the test is marked as failed but carries on with whatever sweep
    // was read.
    EXPECT_FALSE(file.Fault) << file.Fault->Line << ": " << file.Fault->Reason;
    return file.Sweep;
}

TEST(StudentT, QuantilesMatchHighPrecisionValues) {
    // t(0.975, df) computed with mpmath at 40 digits from the regularised incomplete beta.
    const std::pair<std::int64_t, double> cases[] = {
        {1, 12.706204736174704646},   {2, 4.3026527297494638523},     {3, 3.1824463052837095927},
        {4, 2.7764451051977943578},   {9, 2.2621571627982055426},     {10, 2.2281388519862747484},
        {29, 2.0452296421327042982},  {99, 1.9842169515864174951},    {100, 1.9839715185235522866},
        {1000, 1.962339080826408485}, {99999, 1.9599877077718447791},
    };
    // The tolerance is absolute, also for the 12.7 at one degree of freedom. The largest case,
    // 99999, is what the interval over 100000 values needs, and that is the most runs a sweep may
    // have.
    for (const auto& [df, t] : cases)
        EXPECT_NEAR(StudentT975(df), t, 1e-12) << "df " << df;
}

// No values leave all four results empty, and a single value gives a mean but no spread, as the
// deviation divides by n - 1.
TEST(Summary, MeanSdAndIntervalOrEmptyBelowTwo) {
    const TFigureSummary none = Summarize({});
    EXPECT_FALSE(none.Mean || none.Sd || none.Lo || none.Hi);
    const TFigureSummary one = Summarize({7.5});
    EXPECT_EQ(one.Mean, 7.5);
    EXPECT_FALSE(one.Sd || one.Lo || one.Hi);
    const TFigureSummary four = Summarize({1, 2, 3, 4});
    // For 1, 2, 3, 4 the squared distances from 2.5 add up to 5, and dividing by n - 1 = 3 gives a
    // deviation of about 1.291. The half-width is t(3) * 1.291 / sqrt(4), about 2.054, so the
    // interval runs from about 0.446 to 4.554.
    const double sd = std::sqrt(5.0 / 3.0);
    EXPECT_EQ(four.Mean, 2.5);
    EXPECT_DOUBLE_EQ(*four.Sd, sd);
    EXPECT_DOUBLE_EQ(*four.Lo, 2.5 - StudentT975(3) * sd / 2.0);
    EXPECT_DOUBLE_EQ(*four.Hi, 2.5 + StudentT975(3) * sd / 2.0);
}

const std::string GoodSweep = "nodes 30\nframes 5\nseeds 1..2\n";

// Added is appended to GoodSweep in the first fault test, but is the whole file in the second.
// Line counts from 1 within the text that is actually parsed.
struct TFaultCase {
    std::string Added;
    std::int32_t Line;
    std::string Reason;
};

TEST(SweepFile, FaultsNameTheirLineAndReason) {
    const TFaultCase cases[] = {
        {"frobnicate 3\n", 4, "unknown word 'frobnicate'"},
        {"set SB_Foo 3\n", 4, "unknown control 'SB_Foo'"},
        {"vary ScrollBar_DistRot 40 300\n", 4, "ScrollBar_DistRot 300 is outside 5..200"},
        {"set Sb_Mark 0\n", 4, "Sb_Mark 0 is outside 1..10"},
        {"set Sb_Mark x\n", 4, "Sb_Mark is not an integer: 'x'"},
        {"set Sb_Mark 3\nvary Sb_Mark 1 2\n", 5, "Sb_Mark is already given on line 4"},
        {"nodes 40\n", 4, "nodes is already given on line 1"},
        {"vary Sb_Mark 2 2\n", 4, "Sb_Mark 2 is listed twice"},
        {"vary Sb_Mark\n", 4, "expected 'vary NAME VALUE...'"},
        {"set Sb_Mark\n", 4, "expected 'set NAME VALUE'"},
        {"warmup -1\n", 4, "warmup -1 is outside 0..2147483647"},
        {"seeds 3\n", 4, "seeds is already given on line 3"},
    };
    for (const TFaultCase& c : cases) {
        const TSweepFile file = Read(GoodSweep + c.Added);
        ASSERT_TRUE(file.Fault) << c.Added;
        EXPECT_EQ(file.Fault->Line, c.Line) << c.Added;
        EXPECT_EQ(file.Fault->Reason, c.Reason) << c.Added;
    }
}

TEST(SweepFile, SeedsAndMissingLinesAreFaults) {
    const TFaultCase cases[] = {
        {"nodes 3\nframes 1\nseeds 5..2\n", 3, "the seed range 5..2 is empty"},
        {"frames 1\nseeds 1\nvary nodes 100 20001\n", 3, "nodes 20001 is outside 1..20000"},
        {"frames 1\nseeds 1\nnodes 20001\n", 3, "nodes 20001 is outside 1..20000"},
        {"frames 1\nseeds 1..2\nvary nodes 10 20 30 40\nvary Sb_Mark 1 2 3 4 5 6 7 8 9 10\n"
         "vary ScrollBar_DistRot 10 20 30 40 50 60 70 80 90 100 110 120 130\n"
         "vary SB_RepelDistRot 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n"
         "vary Sb_Decrease 1 2 3 4 5 6 7 8 9 10\n",
         7, "the sweep has 208000 runs, more than 100000"},
        {"nodes 3\nframes 1\nseeds 1..x\n", 3, "seed is not an integer: 'x'"},
        {"nodes 3\nframes 1\nseeds 0..4294967296\n", 3, "seed 4294967296 is outside 0..4294967295"},
        {"nodes 3\nframes 1\nseeds 0..4294967295\n", 3,
         "the seed range 0..4294967295 holds more than 100000 seeds"},
        {"nodes 3\nframes 1\nseeds 4 9 4\n", 3, "seed 4 is listed twice"},
        {"nodes 3\nframes 1\nseeds\n", 3, "expected 'seeds A..B' or 'seeds SEED...'"},
        {"nodes 3\nframes 0\n", 2, "frames 0 is outside 1..2147483647"},
        {"frames 1\nseeds 1\n", 2,
         "the sweep gives no node count ('nodes N', 'set nodes N' or 'vary nodes')"},
        {"nodes 3\nseeds 1\n# end\n", 3, "the sweep gives no 'frames N'"},
        {"nodes 3\nframes 1\n", 2, "the sweep gives no 'seeds'"},
        {"", 1, "the sweep gives no node count ('nodes N', 'set nodes N' or 'vary nodes')"},
    };
    for (const TFaultCase& c : cases) {
        const TSweepFile file = Read(c.Added);
        ASSERT_TRUE(file.Fault) << c.Added;
        EXPECT_EQ(file.Fault->Line, c.Line) << c.Added;
        EXPECT_EQ(file.Fault->Reason, c.Reason) << c.Added;
    }
}

// The input mixes CRLF and LF line ends with a comment and a blank line, all of which the reader
// has to accept.
TEST(SweepFile, RunsInCombinationOrderThenSeedsPlayTheirScript) {
    const TSweep sweep = Parsed("# a comment\r\n\nwarmup 7\r\nframes 20\nseeds 9 3\n"
                                "set SB_RepelDistRot 25\nvary ScrollBar_DistRot 60 40\n"
                                "vary nodes 50 10 30\nset Sb_Mark 4\n");
    // Seeds are sorted, whereas varied values keep the order in which they are listed; the values
    // of run 8 below depend on that.
    EXPECT_EQ(sweep.Seeds, (std::vector<std::uint32_t>{3, 9}));
    EXPECT_EQ(sweep.Runs(), 12);
    // Runs count from 1 and the seed changes fastest, then the control varied last. Run 8 has
    // index 7: 7 / 2 seeds gives combination 3 and seed index 1, which is 9. Combinations 0 to 2
    // pair 60 with 50, 10 and 30, so number 3 is 40 with 50.
    const TSweepRun run = SweepRun(sweep, 8);
    EXPECT_EQ(run.Values, (std::vector<std::int32_t>{40, 50}));
    EXPECT_EQ(run.Seed, 9u);
    // Fixed sliders come first, then varied ones, and the nodes are created after them all. The
    // warmup idles before the csv line, so that its 7 frames are not recorded.
    EXPECT_EQ(RunScriptLines(sweep, run, "out/f.csv"),
              (std::vector<std::string>{"seed 9", "slider SB_RepelDistRot 25", "slider Sb_Mark 4",
                                        "slider ScrollBar_DistRot 40", "create 50", "idle 7",
                                        "csv out/f.csv", "idle 20"}));
    const TSweep noWarmup = Parsed("set nodes 5\nframes 2\nseeds 0\n");
    // Without a warmup there is no idle line before csv. The node count given by "set nodes" ends
    // up in the create line as one from "nodes" does.
    EXPECT_EQ(RunScriptLines(noWarmup, SweepRun(noWarmup, 1), "f"),
              (std::vector<std::string>{"seed 0", "create 5", "csv f", "idle 2"}));
}

TEST(SweepCommands, ShellWordsAndTheRunCommand) {
    const std::pair<std::string, std::string> words[] = {
        {"run-3.csv", "run-3.csv"},
        {"a b", "'a b'"},
        {"it's", "'it'\\''s'"},
        {"", "''"},
        {"$x", "'$x'"},
        {"a;b", "'a;b'"},
    };
    // A quote inside a quoted word has to close the quoting, add an escaped quote and open it
    // again: it's becomes 'it'\''s'. The empty word needs its quotes, or the shell would drop the
    // argument.
    for (const auto& [word, quoted] : words)
        EXPECT_EQ(ShellWord(word), quoted);
    const TSweep sweep = Parsed("nodes 5\nframes 2\nseeds 4\n");
    // The runner writes to a .part file, and mv follows only after it succeeded, so a run that was
    // cut short does not leave a file under the final name. Each script line is one quoted
    // argument of printf, which keeps the space in "my out" intact.
    EXPECT_EQ(RunCommand(sweep, SweepRun(sweep, 1), "my out", "astar-graph-run"),
              "mkdir -p -- 'my out/runs' && printf '%s\\n' 'seed 4' 'create 5' "
              "'csv my out/runs/run-1.csv.part' 'idle 2' | astar-graph-run --threads 1 - && "
              "mv -- 'my out/runs/run-1.csv.part' 'my out/runs/run-1.csv'");
}

// The twelve columns a run's file must start with. The rows in the tests below follow this order,
// and MergeNamesMissingAndDamagedRuns uses the header alone as a damaged file.
const std::string Header =
    "frame,nodes,links,start,goal,found,hops,length,expanded,open_peak,marks_total,marks_max\n";

TEST(RunFigures, ReducedFromTheRowsOfARun) {
    std::istringstream in(Header + "4,3,6,0,2,1,2,100,3,2,1.5,1\n"
                                   "5,3,4,1,2,0,0,0,1,1,1.25,0.75\n"
                                   "6,3,8,2,0,1,3,150,3,2,2,1.25\n");
    // The braces give warmup, frames and nodes, so the rows must be frames 4 to 6. Length and hops
    // average only the two frames that found a path, (100 + 150) / 2 = 125 and (2 + 3) / 2 = 2.5,
    // while the expanded nodes average all three, (3 + 1 + 3) / 3.
    const TRunFiguresRead read = ReduceFigures(in, {3, 3, 3});
    ASSERT_EQ(read.Fault, "");
    const TRunFigures expected{2.0 / 3.0, 125.0, 2.5, 7.0 / 3.0, 6.0, 2.0, 1.25};
    EXPECT_EQ(read.Figures, expected);
    // With no path found in any frame, length and hops have no value at all rather than 0. The
    // dashes for start and goal must not count as damage.
    std::istringstream none(Header + "1,1,0,-,-,0,0,0,0,0,0,0\n");
    const TRunFigures lone = ReduceFigures(none, {0, 1, 1}).Figures;
    EXPECT_EQ(lone, (TRunFigures{0.0, std::nullopt, std::nullopt, 0.0, 0.0, 0.0, 0.0}));
}

TEST(RunFigures, AFileOfAnotherRunIsDamaged) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "no figures header"},
        {Header, "0 rows, not 2"},
        {Header + "1,3,6,0,2,1,2,100,3,2,1.5,1\n", "1 rows, not 2"},
        {Header + "2,3,6,0,2,1,2,100,3,2,1.5,1\n", "row 1 is not frame 1"},
        {Header + "1,4,6,0,2,1,2,100,3,2,1.5,1\n", "row 1 is not of 3 nodes"},
        {Header + "1,3,6,0,2,1,2,100,3,2,1.5\n", "a row has 11 fields, not 12"},
        {Header + "1,3,x,0,2,1,2,100,3,2,1.5,1\n", "'x' is no number"},
    };
    for (const auto& [text, fault] : cases) {
        std::istringstream in(text);
        // Two rows of 3 nodes without warmup are wanted. The later cases hold just one row, yet
        // the fault named is the one inside it, so each row is checked before the rows are
        // counted.
        EXPECT_EQ(ReduceFigures(in, {0, 2, 3}).Fault, fault) << text;
    }
}

TEST(SweepPlots, OnePicturePerFigureAndCombinationOfTheOthers) {
    const TSweep sweep = Parsed("nodes 30\nframes 5\nseeds 1..2\nvary Sb_Mark 1 2\n"
                                "vary Sb_Decrease 1 3\nvary SB_RepelDistRot 10 20\n");
    // All 16 runs get the same figures, with the length left empty. The third varied control
    // appears in the file name and the second in the line titles, which leaves Sb_Mark for the
    // axis.
    std::vector<TRunFigures> runs(static_cast<std::size_t>(sweep.Runs()),
                                  TRunFigures{0.5, std::nullopt, 1, 2, 3, 4, 5});
    const std::string script = PlotScript(sweep, SummaryRows(sweep, runs), "o");
    EXPECT_NE(script.find("set output 'o/found_share-SB_RepelDistRot-20.png'"), std::string::npos);
    EXPECT_NE(script.find("title 'Sb_Decrease 3'"), std::string::npos);
    // A figure without any value gets no picture.
    EXPECT_EQ(script.find("length_mean"), std::string::npos);
    // Two seeds of one combination give nothing to plot along, so the script is empty instead of
    // holding a picture with a single point.
    const TSweep seedsOnly = Parsed("nodes 30\nframes 5\nseeds 1..2\n");
    EXPECT_EQ(PlotScript(seedsOnly, SummaryRows(seedsOnly, {runs[0], runs[1]}), "o"), "");
}

TEST(SweepPlots, AxisNamesTheControlByItsCaptionAndSharesSpanZeroToOne) {
    const std::pair<std::string, std::string> cases[] = {
        {"nodes 30\nvary ScrollBar_DistRot 5 10",
         "set xlabel 'Anlager Dist. Rot (ScrollBar_DistRot)'"},
        {"vary nodes 10 20", "set xlabel 'Knotenpunkte (nodes)'"},
        {"nodes 30\nvary Sb_Mark 1 2", "set xlabel 'Stärke der Weg-Markierung (Sb_Mark)'"},
    };
    for (const auto& [varied, xlabel] : cases) {
        const TSweep sweep = Parsed(varied + "\nframes 5\nseeds 1..2\n");
        std::vector<TRunFigures> runs(static_cast<std::size_t>(sweep.Runs()),
                                      TRunFigures{0.5, 7, 1, 2, 3, 4, 5});
        const std::string script = PlotScript(sweep, SummaryRows(sweep, runs), "o");
        EXPECT_NE(script.find(xlabel + "\n"), std::string::npos) << script;
        // A share is drawn from 0 to 1 in every picture. The range stays set in gnuplot from one
        // plot to the next, so the pictures of other figures have to switch back to autoscale.
        EXPECT_NE(script.find("found_share.png'\nset yrange [0:1]\n"), std::string::npos);
        EXPECT_NE(script.find("length_mean.png'\nset autoscale y\n"), std::string::npos);
    }
}

// Plays FSweep for real, with the files of each test below its temporary Dir.
class SweepRunTest : public TTempDirTest {
  protected:
    // Goes through the whole path: creates the folders, plays every run on the given number of
    // jobs and merges without gnuplot. The name keeps several sweeps within one test apart.
    // Returns the output folder, in which a test can then damage files and merge again.
    std::string Play(const TSweep& sweep, std::int32_t jobs, const std::string& name) {
        const std::string out = (Dir / name).string();
        EXPECT_EQ(MakeOutputFolders(out), "");
        std::vector<std::int64_t> numbers(static_cast<std::size_t>(sweep.Runs()));
        // Run numbers start at 1, as SweepRun and the file names expect.
        std::iota(numbers.begin(), numbers.end(), 1);
        EXPECT_TRUE(PlayRuns(sweep, numbers, out, jobs, [](std::int64_t) {}).empty());
        std::ostringstream err;
        EXPECT_EQ(MergeSweep(sweep, out, std::nullopt, err), 0);
        return out;
    }
    // Two values times two values times three seeds make 12 runs in 4 combinations, each run with
    // 15 recorded frames. The line counts, run numbers and messages in the tests below depend on
    // these figures.
    const TSweep FSweep = Parsed("nodes 40\nwarmup 5\nframes 15\nseeds 1..3\n"
                                 "vary ScrollBar_DistRot 40 90\nvary Sb_Decrease 1 3\n");
};

TEST_F(SweepRunTest, ResultsAreTheSameForEveryJobCount) {
    const std::string one = Play(FSweep, 1, "one");
    const std::string runs = ReadFile(one + "/runs.csv");
    const std::string summary = ReadFile(one + "/summary.csv");
    // A header plus 12 runs here, and a header plus 4 combinations in the summary.
    EXPECT_EQ(std::count(runs.begin(), runs.end(), '\n'), 13);
    EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 5);
    // 16 jobs are more than the 12 runs, so some have nothing to do. The files must match byte for
    // byte, whatever order the runs finish in.
    for (const std::int32_t jobs : {2, 3, 16}) {
        const std::string out = Play(FSweep, jobs, "jobs" + std::to_string(jobs));
        EXPECT_EQ(ReadFile(out + "/runs.csv"), runs) << jobs << " jobs";
        EXPECT_EQ(ReadFile(out + "/summary.csv"), summary) << jobs << " jobs";
    }
}

TEST_F(SweepRunTest, MergeNamesMissingAndDamagedRuns) {
    const std::string out = Play(FSweep, 2, "out");
    std::filesystem::remove(RunFile(out, 3));
    std::filesystem::remove(RunFile(out, 4));
    std::filesystem::remove(RunFile(out, 9));
    // The temporary stream closes at the end of the statement, so the header is on disk before the
    // merge reads it.
    std::ofstream(RunFile(out, 12)) << Header;
    std::ostringstream err;
    EXPECT_EQ(MergeSweep(FSweep, out, std::nullopt, err), 1);
    // One merge reports both kinds of trouble. Neighbouring missing runs are joined into a range,
    // 3 and 4 to "3..4", while 9 stands alone.
    EXPECT_EQ(err.str(), out + "/runs: 3 of 12 runs have no file: 3..4, 9\n" + RunFile(out, 12) +
                             ": not the figures of this run: 0 rows, not 15\n");
}

TEST_F(SweepRunTest, UnwritableFolderIsReported) {
    // A regular file where a parent folder is needed makes the creation fail whatever rights the
    // test runs with.
    std::ofstream(Dir / "file") << "x";
    EXPECT_NE(MakeOutputFolders((Dir / "file" / "out").string()), "");
}

TEST_F(SweepRunTest, WithoutGnuplotOneLineSaysSo) {
    const std::string out = Play(FSweep, 2, "out");
    std::ostringstream err;
    // Missing pictures are no failure: the status stays 0 as long as the CSVs could be written.
    EXPECT_EQ(MergeSweep(FSweep, out, std::nullopt, err), 0);
    EXPECT_EQ(err.str(), "gnuplot is not installed: " + out + " holds the CSVs without pictures\n");
    EXPECT_FALSE(std::filesystem::exists(out + "/found_share.png"));
    // Looked up only now, so that the checks above run on every machine and just the drawing is
    // skipped.
    const auto gnuplot = FindOnPath("gnuplot");
    if (!gnuplot)
        GTEST_SKIP() << "no gnuplot to draw the pictures";
    std::ostringstream drawn;
    EXPECT_EQ(MergeSweep(FSweep, out, gnuplot, drawn), 0) << drawn.str();
    // A figure without any value gets no picture, so FSweep has to stay large enough for some of
    // its runs to find a path.
    for (const char* figure : RunFigureNames)
        EXPECT_TRUE(std::filesystem::exists(out + "/" + figure + ".png")) << figure;
}

} // namespace

/*
 * Plays scripts inside the test process and checks the status, the two output texts and the files
 * they leave behind. Most tests go through Play, which parses a text, runs it and collects
 * everything in a TRun; status 0 means it ran to the end, 1 that a file failed and 2 that a line
 * was faulty, with the lines before it already run. The folder tests compare whole dumps with
 * stored ones, while the others pick single lines or counts out of a dump. Pictures are read back
 * with ReadPng and tables with CsvRows, so that the written files are checked and not the calls
 * that wrote them.
 */
#include "PngRead.h"
#include "TempDir.h"
#include "base/BandedPixelBitmap.h"
#include "base/PngFile.h"
#include "plate/Plate.h"
#include "runner/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TRun {
    int Status = 0;
    std::string Out;
    std::string Err;
};

// The script comes from the string; the name is no file that gets read, but the label in front of
// the line number in error messages, as in "s.txt:4: ".
TRun Play(const std::string& script, const std::string& name = "s.txt") {
    std::istringstream in(script);
    std::ostringstream out, err;
    TRun r;
    // The real PNG writer is handed in, so png commands leave real files.
    r.Status = RunScript(ParseScript(in), name, out, err, {PixelBitmaps(nullptr), WritePng});
    r.Out = out.str();
    r.Err = err.str();
    return r;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // The search goes on one character after each find, so overlapping finds count too: "aa"
    // occurs twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The first line of the dump that starts with `prefix`.
std::string LineStarting(const std::string& dump, const std::string& prefix) {
    // The line comes back without its line break, and a dump with no such line gives an empty
    // text.
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return line;
    return "";
}

// Where a text first differs from the expected one, rather than both in full.
void ExpectSameText(const std::string& got, const std::string& want, const std::string& name) {
    if (got == want)
        return;
    std::size_t at = 0;
    // Afterwards at is the length of the common beginning. If one text is just the start of the
    // other, it is the length of the shorter one.
    while (at < got.size() && at < want.size() && got[at] == want[at])
        ++at;
    // Finds the start of the line with the first difference. If "ab", line break, "cd" is wanted
    // and "ab", line break, "ce" came, at is 4 and the line starts at 3. Looking back from at - 1
    // keeps a difference at a line break on the line it ends, and npos + 1 wraps to 0 on the first
    // line. Up to at both texts are equal, so one start serves for both.
    const std::size_t lineStart =
        want.rfind('\n', at) == std::string::npos ? 0 : want.rfind('\n', at > 0 ? at - 1 : 0) + 1;
    ADD_FAILURE() << name << " differs at character " << at
                  << "\nexpected: " << want.substr(lineStart, want.find('\n', at) - lineStart)
                  << "\n     got: " << got.substr(lineStart, got.find('\n', at) - lineStart);
}

// Runs in a fresh working folder of its own, so that the files a script writes land there.
class TWorkingFolder {
  public:
    // The old folder is noted before anything changes. The current folder belongs to the whole
    // process, so every relative path means something else while this object lives.
    TWorkingFolder() : FBefore(fs::current_path()) {
        // The process number keeps test processes that run at the same time out of each other's
        // folder. One left behind by an earlier process with the same number is cleared first.
        FPath = fs::temp_directory_path() / ("astar-scenario-" + std::to_string(getpid()));
        fs::remove_all(FPath);
        fs::create_directories(FPath);
        fs::current_path(FPath);
    }
    ~TWorkingFolder() {
        // Goes back before deleting, or the process would be left in a working folder that no
        // longer exists.
        fs::current_path(FBefore);
        fs::remove_all(FPath);
    }
    const fs::path& Path() const { return FPath; }

  private:
    fs::path FBefore;
    fs::path FPath;
};

// Every script NAME.txt of a folder, played and compared with NAME.dump to the character;
// a file NAME.FILE beside it is the file FILE the script writes.
void ExpectDumpsOfFolder(const fs::path& folder) {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".txt")
            scripts.push_back(entry.path());
    // Without this check a mistyped or empty folder would pass with nothing compared.
    ASSERT_FALSE(scripts.empty()) << "no scripts in " << folder;
    for (const fs::path& script : scripts) {
        fs::path expected = script;
        expected.replace_extension(".dump");
        ASSERT_TRUE(fs::exists(expected)) << expected;
        // A new folder for each script, so a file written by one cannot stand in for a file the
        // next one failed to write. The script and its stored files are read after the switch, so
        // the folder passed in must be an absolute path.
        const TWorkingFolder working;
        const TRun r = Play(ReadFile(script), script.filename().string());
        EXPECT_EQ(r.Status, 0) << script << ": " << r.Err;
        EXPECT_EQ(r.Err, "");
        ExpectSameText(r.Out, ReadFile(expected), script.filename().string());
        // The dot belongs to the prefix, so that the files of a script "walk2" are not taken for
        // those of "walk". It also means that no script may be named like another one plus a dot
        // and more.
        const std::string prefix = script.stem().string() + ".";
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0 || entry.path() == script || entry.path() == expected)
                continue;
            // Cuts the script's name off: beside walk.txt, the stored walk.out.csv is compared
            // with the out.csv that the script wrote.
            const fs::path written = working.Path() / name.substr(prefix.size());
            ASSERT_TRUE(fs::exists(written)) << script.filename() << " wrote no " << written;
            ExpectSameText(ReadFile(written), ReadFile(entry.path()), name);
        }
    }
}

TEST(ScenarioDumpsTest, OwnScriptsGiveTheirDumps) {
    ExpectDumpsOfFolder(ASTAR_SCENARIO_DIR);
}

TEST(ScenarioDumpsTest, GoldenScriptsGiveTheirDumps) {
    ExpectDumpsOfFolder(ASTAR_GOLDEN_DIR);
}

// The scripts whose output the arm64 build must reproduce, kept in step with this one's.
TEST(ScenarioDumpsTest, StoredRandomScriptsGiveTheirDumps) {
    ExpectDumpsOfFolder(ASTAR_ARM64_DIR);
}

TEST(ScenarioRunTest, DumpOfANewPlate) {
    const TRun r = Play("dump\n");
    EXPECT_EQ(r.Status, 0);
    // This is the complete text of a dump. Its closing "end" line is what other tests count to
    // learn how many dumps ran.
    EXPECT_EQ(r.Out, "frame 0\n"
                     "plate nodes=0 paused=0 pathfound=0 fieldsign=1 mouse=0,0 start=- goal=- "
                     "seed=0\n"
                     "labels anzkn=\"0000\" pfad=red:\"kein Pfad möglich!\" window=shadow\n"
                     "sliders mouserad=0 attach=90 repel=20 mark=3 decrease=1\n"
                     "open -\n"
                     "path -\n"
                     "end\n");
}

TEST(ScenarioRunTest, CreateTextIsKeptVerbatim) {
    // All that follows the first space is the text for the edit field. "12 " fails on its trailing
    // space, while the second space before 3 is accepted as part of the number. The carriage
    // return is taken off before abc is read.
    const TRun r = Play("create 12 \ncreate\ncreate  3\ncreate abc\r\ndump\n");
    // A number the plate refuses is reported in the normal output and the script goes on; it is no
    // script fault.
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out.substr(0, r.Out.find("frame")), "error '12 ' ist kein gültiger Integerwert.\n"
                                                    "error '' ist kein gültiger Integerwert.\n"
                                                    "error 'abc' ist kein gültiger Integerwert.\n");
    EXPECT_NE(r.Out.find("nodes=3 "), std::string::npos);
}

TEST(ScenarioRunTest, FramesCountOnlyWhileRunning) {
    // Three frames count, the five while paused do not, and moving the mouse starts the plate
    // again, so two more make 5.
    const TRun r = Play("idle 3\npause\nidle 5\nmove 10 20\nidle 2\ndump\n");
    EXPECT_EQ(LineStarting(r.Out, "frame"), "frame 5");
    EXPECT_EQ(LineStarting(r.Out, "labels"),
              "labels anzkn=\"0000\" pfad=red:\"kein Pfad möglich!\" window=red");
    EXPECT_NE(LineStarting(r.Out, "plate").find("paused=0 pathfound=0 fieldsign=1 mouse=10,20"),
              std::string::npos);
}

TEST(ScenarioRunTest, CommentsBlankLinesAndCarriageReturnsAreSkipped) {
    // The third line is blank once its carriage return is gone, and "#dump" is a comment without a
    // space, so a single dump remains.
    const TRun r = Play("# a comment\n\n   \r\nslider Sb_Mark 7\r\n#dump\ndump\r\n");
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Count(r.Out, "end\n"), 1);
    EXPECT_EQ(LineStarting(r.Out, "sliders"),
              "sliders mouserad=0 attach=90 repel=20 mark=7 decrease=1");
}

TEST(ScenarioRunTest, SliderCommandMovesLikeAUser) {
    // 90 is the position the slider has from the start, so the first command changes nothing and
    // the second is the first real move.
    const TRun r = Play("create 2\nslider ScrollBar_DistRot 90\ndump\nslider ScrollBar_DistRot "
                        "91\ndump\n");
    // Cuts the output after the first dump; the 4 is the length of "end" and its line break.
    const std::string first = r.Out.substr(0, r.Out.find("end\n"));
    const std::string second = r.Out.substr(r.Out.find("end\n") + 4);
    EXPECT_EQ(LineStarting(first, "plate"), LineStarting(Play("create 2\ndump\n").Out, "plate"))
        << "the same position runs no handler";
    EXPECT_NE(LineStarting(second, "node 0").find("attach=91"), std::string::npos);
    // The plate line carries the seed, so random draws made by the slider's handler show up there.
    EXPECT_NE(LineStarting(first, "plate"), LineStarting(second, "plate")) << "four draws";
}

// Line is the script line under test; Why appears in failure messages alone.
struct TFaultCase {
    const char* Line;
    const char* Why;
};

// GoogleTest finds this by the argument's type and uses it to show the parameter. Without it, a
// failing case would be listed as raw bytes or pointers.
void PrintTo(const TFaultCase& c, std::ostream* os) {
    *os << "'" << c.Line << "'";
}

class ScriptFaultTest : public ::testing::TestWithParam<TFaultCase> {};

TEST_P(ScriptFaultTest, StopsWithStatusTwoAfterRunningTheLinesBefore) {
    const TFaultCase c = GetParam();
    const TRun r =
        Play(std::string("# lines before the fault run\ncreate 3\ndump\n") + c.Line + "\ndump\n");
    EXPECT_EQ(r.Status, 2) << c.Why;
    EXPECT_EQ(r.Err.rfind("s.txt:4: ", 0), 0u) << c.Why << ": stderr was '" << r.Err << "'";
    EXPECT_EQ(Count(r.Err, "\n"), 1) << "one line on stderr";
    EXPECT_EQ(Count(r.Out, "end\n"), 1) << c.Why << ": only the dump before the faulty line";
    EXPECT_NE(r.Out.find("nodes=3 "), std::string::npos);
}

// Range cases sit one step past the end: 100001 for a coordinate that may reach 100000, 201 for a
// slider that ends at 200, and 4294967296, which is 2 to the power of 32, for a seed of 32 bits.
// The accepted ends of the first two are played in CoordinateAndSliderRangeEndsAreAccepted, so a
// moved limit fails on one side or the other.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptFaultTest,
    ::testing::Values(
        TFaultCase{"jump", "unknown keyword"}, TFaultCase{"Dump", "keywords are lower case"},
        TFaultCase{"dump now", "extra argument"}, TFaultCase{"dump ", "extra empty argument"},
        TFaultCase{"pause 1", "extra argument"}, TFaultCase{"delete x", "extra argument"},
        TFaultCase{"idle", "missing argument"}, TFaultCase{"idle 0", "idle 0"},
        TFaultCase{"idle -1", "negative count"}, TFaultCase{"idle 1.5", "not an integer"},
        TFaultCase{"idle +2", "a plus sign"}, TFaultCase{"idle x", "not a number"},
        TFaultCase{"idle 1 2", "extra argument"}, TFaultCase{"move 1", "missing argument"},
        TFaultCase{"move 1 2 3", "extra argument"}, TFaultCase{"move  1 2", "double space"},
        TFaultCase{"move 100001 0", "x out of range"},
        TFaultCase{"move 0 -100001", "y out of range"},
        TFaultCase{"move 99999999999999999999 0", "far out of range"},
        TFaultCase{"move 1e3 0", "not an integer"},
        TFaultCase{"release left 1", "missing argument"},
        TFaultCase{"release up 1 2", "unknown button"},
        TFaultCase{"release Left 1 2", "buttons are lower case"},
        TFaultCase{"release left 1 200000", "coordinate out of range"},
        TFaultCase{"attract-repel", "missing button"},
        TFaultCase{"attract-repel wheel", "unknown button"},
        TFaultCase{"attract-repel left right", "extra argument"},
        TFaultCase{"slider SB_MouseRad", "missing position"},
        TFaultCase{"slider sb_mark 3", "unknown slider"},
        TFaultCase{"slider Sb_Mark 11", "above the range"},
        TFaultCase{"slider Sb_Mark 0", "below the range"},
        TFaultCase{"slider SB_MouseRad 201", "above the range"},
        TFaultCase{"slider ScrollBar_DistRot 4", "below the range"},
        TFaultCase{"slider SB_RepelDistRot 51", "above the range"},
        TFaultCase{"slider Sb_Decrease -1", "below the range"},
        TFaultCase{"slider Sb_Mark three", "not a number"}, TFaultCase{"png", "missing file"},
        TFaultCase{"png x.png 0", "scale below 1"}, TFaultCase{"png x.png 5", "scale above 4"},
        TFaultCase{"png x.png 1.5", "scale no integer"}, TFaultCase{"seed", "missing seed"},
        TFaultCase{"seed -1", "negative seed"}, TFaultCase{"seed 4294967296", "seed past 32 bits"},
        TFaultCase{"seed 1 2", "extra"}, TFaultCase{"step 0", "step 0"},
        TFaultCase{"step", "missing count"}, TFaultCase{"save", "missing file"},
        TFaultCase{"load", "missing file"}, TFaultCase{"csv", "missing file"},
        TFaultCase{"record", "missing file"}, TFaultCase{"record v.avi", "unknown video format"},
        TFaultCase{"record v", "no extension"}, TFaultCase{"record v.gif 5", "scale above 4"},
        TFaultCase{"record-stop now", "extra argument"}, TFaultCase{"compare", "missing file"},
        TFaultCase{"compare-stop now", "extra argument"},
        TFaultCase{"trails -1", "strength below 0"},
        TFaultCase{"trails 1001", "strength past 1000"},
        TFaultCase{"trails x", "strength no number"}, TFaultCase{"trails", "missing strength"},
        TFaultCase{"trails 5 6", "extra argument"}));

TEST(ScriptFaultTest, FileAndScaleTakeTheLastWordAsScaleOnlyWhenItIsANumber) {
    // File names may contain spaces. In "png a b.png" the last word is no number, so both words
    // are the name and the scale stays 1; in "record v w.mkv 4" the 4 is split off and "v w.mkv"
    // remains.
    const std::vector<std::string> lines = {"png a b.png", "png a.png 3", "record v w.mkv 4"};
    std::istringstream in(lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n");
    const TScript script = ParseScript(in);
    // Fault holds a value when a line was not understood. The message reads it when the check
    // fails, and then it is present.
    ASSERT_FALSE(script.Fault) << script.Fault->Reason;
    ASSERT_EQ(script.Commands.size(), 3u);
    EXPECT_EQ(script.Commands[0].Text, "a b.png");
    EXPECT_EQ(script.Commands[0].Scale, 1);
    EXPECT_EQ(script.Commands[1].Text, "a.png");
    EXPECT_EQ(script.Commands[1].Scale, 3);
    EXPECT_EQ(script.Commands[2].Text, "v w.mkv");
    EXPECT_EQ(script.Commands[2].Scale, 4);
}

TEST(ScriptFaultTest, FaultAtTheFirstLineRunsNothing) {
    const TRun r = Play("bogus\ndump\n", "x.txt");
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err.rfind("x.txt:1: ", 0), 0u) << r.Err;
}

TEST(ScriptFaultTest, LineNumbersCountCommentsAndBlankLines) {
    const TRun r = Play("# one\n\ndump\n\n# five\nidle 0\n");
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Err.rfind("s.txt:6: ", 0), 0u) << r.Err;
}

TEST(ScriptFaultTest, CoordinateAndSliderRangeEndsAreAccepted) {
    const TRun r = Play("move -100000 100000\nrelease middle 100000 -100000\nrelease right -100000 "
                        "-100000\nslider SB_MouseRad 0\nslider SB_MouseRad 200\nslider Sb_Decrease "
                        "10\nattract-repel middle\nidle 1\n");
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
}

using PngTest = TTempDirTest;

TEST_F(PngTest, WritesThePlatePicture) {
    const fs::path file = Dir / "plate.png";
    // No frame has run yet when the picture is taken.
    const TRun r = Play("create 1\npng " + file.string() + "\n");
    ASSERT_EQ(r.Status, 0) << r.Err;
    const TRgbPicture image = ReadPng(file);
    ASSERT_EQ(image.Width, 770);
    ASSERT_EQ(image.Height, 451);
    // Black plate with a white outline.
    EXPECT_EQ(image.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(image.At(769, 450), 0xFFFFFFu);
}

TEST_F(PngTest, AfterAFrameShowsTheBackBuffer) {
    const fs::path file = Dir / "frame.png";
    const TRun r = Play("create 30\nidle 2\npng " + file.string() + "\n");
    ASSERT_EQ(r.Status, 0) << r.Err;
    const TRgbPicture image = ReadPng(file);
    EXPECT_EQ(image.Width, 770);
    EXPECT_EQ(image.Height, 451);
    // Looks for the colour anywhere, as the places of the edges depend on the random nodes.
    EXPECT_GT(std::count(image.Pixels.begin(), image.Pixels.end(), 0x800000u), 0)
        << "edges are drawn in maroon";
}

TEST_F(PngTest, ScaleMakesEveryPixelABlock) {
    const fs::path one = Dir / "one.png";
    const fs::path three = Dir / "three.png";
    // No frame runs between the two png commands, so both show the same picture.
    const TRun r =
        Play("create 30\nidle 4\npng " + one.string() + "\npng " + three.string() + " 3\n");
    ASSERT_EQ(r.Status, 0) << r.Err;
    const TRgbPicture small = ReadPng(one);
    const TRgbPicture big = ReadPng(three);
    // ReadPng gives 0 by 0 for a file it cannot read. Two such pictures would pass the size
    // checks, as 0 * 3 is 0, and the loops would compare nothing.
    ASSERT_GT(small.Width, 0);
    ASSERT_EQ(big.Width, small.Width * 3);
    ASSERT_EQ(big.Height, small.Height * 3);
    // Whole-number division maps a block back to its source: the pixels with x from 3 to 5 and y
    // from 3 to 5 must all equal pixel (1, 1) of the small picture.
    for (std::int32_t y = 0; y < big.Height; ++y)
        for (std::int32_t x = 0; x < big.Width; ++x)
            ASSERT_EQ(big.At(x, y), small.At(x / 3, y / 3)) << x << "," << y;
}

TEST_F(PngTest, UnwritableFileStopsWithStatusOne) {
    const fs::path file = Dir / "missing" / "plate.png";
    const TRun r = Play("dump\npng " + file.string() + "\ndump\n");
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find(file.string()), std::string::npos) << r.Err;
    EXPECT_EQ(Count(r.Out, "end\n"), 1) << "nothing runs after the failed write";
}

} // namespace

namespace {

using FileCommandTest = TTempDirTest;

// A file that cannot be read or written stops the script with status 1 and the file's name
// and reason, after what ran before it; the plate stays as it was.
TEST_F(FileCommandTest, FilesThatFailStopWithStatusOne) {
    // A folder given where a file is expected tests another failure than a missing path does: the
    // name exists, but can be neither loaded nor saved.
    fs::create_directories(Dir / "folder");
    std::ofstream(Dir / "text.agplate") << "hello";
    // The parent folder "no" does not exist, so both reading from and writing to this path must
    // fail.
    const std::string missing = (Dir / "no" / "such").string();
    const struct {
        std::string Line;
        std::string Name;
        std::string Reason;
    } cases[] = {
        {"load " + missing + ".agplate", missing + ".agplate", "No such file"},
        {"load " + (Dir / "folder").string(), (Dir / "folder").string(), "Is a directory"},
        {"load " + (Dir / "text.agplate").string(), (Dir / "text.agplate").string(),
         "not a plate file"},
        {"save " + missing + ".agplate", missing + ".agplate", "No such file"},
        {"save " + (Dir / "folder").string(), (Dir / "folder").string(), "cannot write"},
        {"csv " + missing + ".csv", missing + ".csv", "No such file"},
        {"compare " + missing + ".csv", missing + ".csv", "No such file"},
        {"record " + missing + ".mkv", missing + ".mkv",
         ASTAR_VIDEO_BUILT ? "No such file" : "video support is not built"},
        {"png " + missing + ".png 2", missing + ".png", "cannot write"},
    };
    for (const auto& c : cases) {
        const TRun r = Play("create 3\ndump\n" + c.Line + "\ndump\n");
        EXPECT_EQ(r.Status, 1) << c.Line;
        // The message has to begin with the file's name alone; the "2" after the png file is the
        // scale and must not appear as part of it.
        EXPECT_EQ(r.Err.rfind(c.Name + ": ", 0), 0u) << c.Line << ": " << r.Err;
        EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << c.Line << ": " << r.Err;
        EXPECT_EQ(Count(r.Out, "end\n"), 1) << c.Line;
    }
}

// The lines of a CSV file after its header, each cut into its fields.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    // Drops the header line.
    std::getline(in, line);
    while (std::getline(in, line)) {
        // The reference points into rows and is good until the next row is added, so it is not
        // used beyond this round.
        std::vector<std::string>& fields = rows.emplace_back();
        std::istringstream cells(line);
        std::string cell;
        // Cuts at each comma without regard to quotes. An empty field at the end of a line is not
        // added, so "a,b," gives two fields.
        while (std::getline(cells, cell, ','))
            fields.push_back(cell);
    }
    return rows;
}

// Comparing reads the plate only, and its first row of a frame is that frame's csv row.
TEST_F(FileCommandTest, ComparingChangesNoDumpAndItsOwnRowsAreTheCsvRows) {
    const std::string steps = "seed 3\ncreate 60\nidle 40\ndump\nstep 30\ndump\n";
    const std::string compare = (Dir / "compare.csv").string();
    const std::string figures = (Dir / "figures.csv").string();
    const TRun plain = Play(steps);
    // Both files are opened before the first frame, so they cover the whole run.
    const TRun compared = Play("compare " + compare + "\ncsv " + figures + "\n" + steps);
    ASSERT_EQ(compared.Status, 0) << compared.Err;
    // The two extra commands must not draw random numbers or move a node, or the dumps would part.
    EXPECT_EQ(compared.Out, plain.Out);
    const auto figureRows = CsvRows(ReadFile(figures));
    const auto compareRows = CsvRows(ReadFile(compare));
    std::size_t searched = 0;
    for (const auto& figure : figureRows) {
        // A dash for the start marks a frame without a search, which has no rows in the
        // comparison.
        if (figure[3] == "-")
            continue;
        // Stops before the index below could run past the rows.
        ASSERT_LT(4 * searched, compareRows.size());
        // A searched frame has four rows in the comparison, the plate's own first, so the third
        // one begins at row 8. The counter goes up in the same step.
        const auto& own = compareRows[4 * searched++];
        EXPECT_EQ(own[1], "specified");
        // frame, start, goal, then found, hops, length, expanded, open_peak
        EXPECT_EQ(own[0], figure[0]);
        // The comparison has the method in its second column and the figures file has one column
        // more before the start, hence the offsets 2 and 3. From there both have the same seven
        // columns.
        EXPECT_EQ(std::vector(own.begin() + 2, own.end()),
                  std::vector(figure.begin() + 3, figure.begin() + 10));
    }
    // No rows may be left over, such as some for a frame that was not searched.
    EXPECT_EQ(compareRows.size(), 4 * searched);
    // Keeps the loop from passing on too few frames; more than 60 also needs frames from the step
    // command, as idle gives just 40.
    EXPECT_GT(searched, 60u);
}

// Trails at 0 are the plain plate; a strength shows on the plate line, "Create Nodes" keeps it,
// it steers later frames and comes back with its plate file.
TEST_F(FileCommandTest, TrailsSteerFromTheirStrengthAndTravelWithThePlate) {
    const std::string steps = "seed 4\ncreate 60\nidle 60\ndump\n";
    const TRun plain = Play(steps);
    // Setting the strength to 0 must not even use up a random number.
    EXPECT_EQ(Play("trails 0\n" + steps).Out, plain.Out);
    // At 0 the line does not mention trails at all, so dumps made without them keep their text.
    EXPECT_EQ(LineStarting(plain.Out, "plate").find("trails"), std::string::npos);
    const TRun steered = Play("trails 250\n" + steps);
    ASSERT_EQ(steered.Status, 0) << steered.Err;
    const std::string plateLine = LineStarting(steered.Out, "plate");
    // " trails=250" is 11 characters long and closes the line.
    EXPECT_EQ(plateLine.substr(plateLine.size() - 11), " trails=250") << plateLine;
    EXPECT_NE(steered.Out, plain.Out) << "the routes follow the markings";

    const std::string file = (Dir / "t.agplate").string();
    const std::string later = "idle 20\ndump\n";
    // The same commands run up to the save, so this output begins with all of steered.Out and what
    // follows it is the later dump.
    const TRun saved = Play("trails 250\n" + steps + "save " + file + "\n" + later);
    ASSERT_EQ(saved.Status, 0) << saved.Err;
    const TRun loaded = Play("load " + file + "\n" + later);
    // The loading script sets no strength itself, so equal dumps after 20 more frames show that
    // strength, markings and generator came from the file.
    EXPECT_EQ(saved.Out.substr(steered.Out.size()), loaded.Out);
}

TEST_F(FileCommandTest, LoadIntoAPlateWithNodesReplacesItWhole) {
    const std::string file = (Dir / "p.agplate").string();
    const TRun saved = Play("seed 7\ncreate 20\nidle 5\nsave " + file + "\ndump\n");
    ASSERT_EQ(saved.Status, 0) << saved.Err;
    // The 50 nodes and the moved slider are there to be replaced; whatever survived the load would
    // show in the dump, as would a frame number not taken over.
    const TRun loaded = Play("create 50\nslider Sb_Mark 9\nload " + file + "\ndump\n");
    ASSERT_EQ(loaded.Status, 0) << loaded.Err;
    EXPECT_EQ(loaded.Out, saved.Out);
}

TEST_F(FileCommandTest, SeedSetsTheGeneratorAsAtTheStart) {
    // A new plate starts at seed 0, so setting it by command changes nothing.
    EXPECT_EQ(Play("seed 0\ncreate 9\nidle 3\ndump\n").Out, Play("create 9\nidle 3\ndump\n").Out);
    EXPECT_NE(LineStarting(Play("seed 1\ndump\n").Out, "plate").find("seed=1"), std::string::npos);
    EXPECT_NE(Play("seed 1\ncreate 9\ndump\n").Out, Play("seed 2\ncreate 9\ndump\n").Out);
}

} // namespace

#include "app/Scenario.h"
#include "TempDir.h"
#include "plate/Plate.h"
#include "qt/RasterBitmap.h"

#include <gtest/gtest.h>

#include <QImage>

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

TRun Play(const std::string& script, const std::string& name = "s.txt") {
    std::istringstream in(script);
    std::ostringstream out, err;
    TRun r;
    r.Status = RunScript(ParseScript(in), name, out, err, {MakeRasterBitmap, WritePng});
    r.Out = out.str();
    r.Err = err.str();
    return r;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The first line of the dump that starts with `prefix`.
std::string LineStarting(const std::string& dump, const std::string& prefix) {
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return line;
    return "";
}

// Every script NAME.txt of a folder, played and compared with NAME.dump to the character.
void ExpectDumpsOfFolder(const fs::path& folder) {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".txt")
            scripts.push_back(entry.path());
    ASSERT_FALSE(scripts.empty()) << "no scripts in " << folder;
    for (const fs::path& script : scripts) {
        fs::path expected = script;
        expected.replace_extension(".dump");
        ASSERT_TRUE(fs::exists(expected)) << expected;
        const TRun r = Play(ReadFile(script), script.filename().string());
        EXPECT_EQ(r.Status, 0) << script << ": " << r.Err;
        EXPECT_EQ(r.Err, "");
        const std::string want = ReadFile(expected);
        if (r.Out == want)
            continue;
        // Show where the output first differs rather than two dumps in full.
        std::size_t at = 0;
        while (at < r.Out.size() && at < want.size() && r.Out[at] == want[at])
            ++at;
        const std::size_t lineStart = want.rfind('\n', at) == std::string::npos
                                          ? 0
                                          : want.rfind('\n', at > 0 ? at - 1 : 0) + 1;
        ADD_FAILURE() << script.filename() << " differs at character " << at
                      << "\nexpected: " << want.substr(lineStart, want.find('\n', at) - lineStart)
                      << "\n     got: "
                      << r.Out.substr(lineStart, r.Out.find('\n', at) - lineStart);
    }
}

TEST(ScenarioDumpsTest, OwnScriptsGiveTheirDumps) {
    ExpectDumpsOfFolder(ASTAR_SCENARIO_DIR);
}

TEST(ScenarioDumpsTest, GoldenScriptsGiveTheirDumps) {
    if (!fs::is_directory(ASTAR_GOLDEN_DIR))
        GTEST_SKIP() << "no golden folder at " << ASTAR_GOLDEN_DIR;
    ExpectDumpsOfFolder(ASTAR_GOLDEN_DIR);
}

TEST(ScenarioRunTest, DumpOfANewPlate) {
    const TRun r = Play("dump\n");
    EXPECT_EQ(r.Status, 0);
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
    const TRun r = Play("create 12 \ncreate\ncreate  3\ncreate abc\r\ndump\n");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out.substr(0, r.Out.find("frame")), "error '12 ' ist kein gültiger Integerwert.\n"
                                                    "error '' ist kein gültiger Integerwert.\n"
                                                    "error 'abc' ist kein gültiger Integerwert.\n");
    EXPECT_NE(r.Out.find("nodes=3 "), std::string::npos);
}

TEST(ScenarioRunTest, FramesCountOnlyWhileRunning) {
    const TRun r = Play("idle 3\npause\nidle 5\nmove 10 20\nidle 2\ndump\n");
    EXPECT_EQ(LineStarting(r.Out, "frame"), "frame 5");
    EXPECT_EQ(LineStarting(r.Out, "labels"),
              "labels anzkn=\"0000\" pfad=red:\"kein Pfad möglich!\" window=red");
    EXPECT_NE(LineStarting(r.Out, "plate").find("paused=0 pathfound=0 fieldsign=1 mouse=10,20"),
              std::string::npos);
}

TEST(ScenarioRunTest, CommentsBlankLinesAndCarriageReturnsAreSkipped) {
    const TRun r = Play("# a comment\n\n   \r\nslider Sb_Mark 7\r\n#dump\ndump\r\n");
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Count(r.Out, "end\n"), 1);
    EXPECT_EQ(LineStarting(r.Out, "sliders"),
              "sliders mouserad=0 attach=90 repel=20 mark=7 decrease=1");
}

TEST(ScenarioRunTest, SliderCommandMovesLikeAUser) {
    const TRun r = Play("create 2\nslider ScrollBar_DistRot 90\ndump\nslider ScrollBar_DistRot "
                        "91\ndump\n");
    const std::string first = r.Out.substr(0, r.Out.find("end\n"));
    const std::string second = r.Out.substr(r.Out.find("end\n") + 4);
    EXPECT_EQ(LineStarting(first, "plate"), LineStarting(Play("create 2\ndump\n").Out, "plate"))
        << "the same position runs no handler";
    EXPECT_NE(LineStarting(second, "node 0").find("attach=91"), std::string::npos);
    EXPECT_NE(LineStarting(first, "plate"), LineStarting(second, "plate")) << "four draws";
}

struct TFaultCase {
    const char* Line;
    const char* Why;
};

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
        TFaultCase{"slider Sb_Mark three", "not a number"}, TFaultCase{"png", "missing file"}));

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
    const TRun r = Play("create 1\npng " + file.string() + "\n");
    ASSERT_EQ(r.Status, 0) << r.Err;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(file.string())));
    EXPECT_EQ(image.width(), 770);
    EXPECT_EQ(image.height(), 451);
    // Black plate with a white outline.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(769, 450), QColor(Qt::white));
}

TEST_F(PngTest, AfterAFrameShowsTheBackBuffer) {
    const fs::path file = Dir / "frame.png";
    const TRun r = Play("create 30\nidle 2\npng " + file.string() + "\n");
    ASSERT_EQ(r.Status, 0) << r.Err;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(file.string())));
    EXPECT_EQ(image.size(), QSize(770, 451));
    int maroon = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            maroon += image.pixelColor(x, y) == QColor(128, 0, 0);
    EXPECT_GT(maroon, 0) << "edges are drawn in maroon";
}

TEST_F(PngTest, UnwritableFileStopsWithStatusOne) {
    const fs::path file = Dir / "missing" / "plate.png";
    const TRun r = Play("dump\npng " + file.string() + "\ndump\n");
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find(file.string()), std::string::npos) << r.Err;
    EXPECT_EQ(Count(r.Out, "end\n"), 1) << "nothing runs after the failed write";
}

} // namespace

#include "runner/Script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

TScenarioCommand Command(TCommandKind kind) {
    TScenarioCommand c;
    c.Kind = kind;
    return c;
}

TScenarioCommand WithText(TCommandKind kind, const std::string& text, std::int32_t scale = 1) {
    TScenarioCommand c = Command(kind);
    c.Text = text;
    c.Scale = scale;
    return c;
}

TScenarioCommand WithCount(TCommandKind kind, std::int64_t count) {
    TScenarioCommand c = Command(kind);
    c.Count = count;
    return c;
}

TScenarioCommand At(TCommandKind kind, TMouseButton button, std::int32_t x, std::int32_t y) {
    TScenarioCommand c = Command(kind);
    c.Button = button;
    c.X = x;
    c.Y = y;
    return c;
}

TScenarioCommand SliderAt(TSlider slider, std::int64_t position) {
    TScenarioCommand c = WithCount(TCommandKind::Slider, position);
    c.Slider = slider;
    return c;
}

struct TLineCase {
    TScenarioCommand Command;
    std::string Line;
};

// Every kind, with the arguments whose writing could go wrong: a count text kept verbatim, file
// names with spaces or a last word that reads as a scale, the ends of the ranges.
const std::vector<TLineCase> LineCases = {
    {WithText(TCommandKind::Create, "100"), "create 100"},
    {WithText(TCommandKind::Create, " 1e3 x"), "create  1e3 x"},
    {WithText(TCommandKind::Create, ""), "create "},
    {WithCount(TCommandKind::Idle, 2147483647), "idle 2147483647"},
    {At(TCommandKind::Move, TMouseButton::mbLeft, -100000, 100000), "move -100000 100000"},
    {At(TCommandKind::Release, TMouseButton::mbLeft, 5, 6), "release left 5 6"},
    {At(TCommandKind::Release, TMouseButton::mbRight, 0, 0), "release right 0 0"},
    {At(TCommandKind::Release, TMouseButton::mbMiddle, 769, 450), "release middle 769 450"},
    {At(TCommandKind::AttractRepel, TMouseButton::mbMiddle, 0, 0), "attract-repel middle"},
    {Command(TCommandKind::Pause), "pause"},
    {Command(TCommandKind::Delete), "delete"},
    {SliderAt(TSlider::SB_MouseRad, 50), "slider SB_MouseRad 50"},
    {SliderAt(TSlider::Sb_Decrease, 1), "slider Sb_Decrease 1"},
    {Command(TCommandKind::Dump), "dump"},
    {WithText(TCommandKind::Png, "a b.png"), "png a b.png"},
    {WithText(TCommandKind::Png, "shot.png", 3), "png shot.png 3"},
    {WithText(TCommandKind::Png, "frame 2"), "png frame 2 1"},
    {WithCount(TCommandKind::Seed, 4294967295), "seed 4294967295"},
    {WithCount(TCommandKind::Step, 1), "step 1"},
    {WithText(TCommandKind::Save, "my plate.agplate"), "save my plate.agplate"},
    {WithText(TCommandKind::Load, "fläche.agplate"), "load fläche.agplate"},
    {WithText(TCommandKind::Record, "run.gif", 4), "record run.gif 4"},
    {Command(TCommandKind::RecordStop), "record-stop"},
    {WithText(TCommandKind::Csv, "figures 1.csv"), "csv figures 1.csv"},
    {WithText(TCommandKind::Compare, "c.csv"), "compare c.csv"},
    {Command(TCommandKind::CompareStop), "compare-stop"},
};

void ExpectSame(const TScenarioCommand& got, const TScenarioCommand& expected,
                const std::string& line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(got.Kind, expected.Kind);
    EXPECT_EQ(got.Text, expected.Text);
    EXPECT_EQ(got.Count, expected.Count);
    EXPECT_EQ(got.Scale, expected.Scale);
    // Only the commands with a point or a button carry them.
    const TCommandKind kind = expected.Kind;
    if (kind == TCommandKind::Move || kind == TCommandKind::Release) {
        EXPECT_EQ(got.X, expected.X);
        EXPECT_EQ(got.Y, expected.Y);
    }
    if (kind == TCommandKind::Release || kind == TCommandKind::AttractRepel) {
        EXPECT_EQ(got.Button, expected.Button);
    }
    if (kind == TCommandKind::Slider) {
        EXPECT_EQ(got.Slider, expected.Slider);
    }
}

} // namespace

TEST(ScriptLineTest, WritesEachCommandAsTheLineTheParserReadsBack) {
    for (const TLineCase& c : LineCases) {
        const std::string line = ScriptLine(c.Command);
        EXPECT_EQ(line, c.Line);
        std::istringstream in(line + "\n");
        const TScript script = ParseScript(in);
        ASSERT_FALSE(script.Fault) << line << ": " << script.Fault->Reason;
        ASSERT_EQ(script.Commands.size(), 1U) << line;
        ExpectSame(script.Commands[0], c.Command, line);
    }
}

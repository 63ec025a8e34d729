/*
 * Checks that a scenario command survives a trip through text and back. Each table entry pairs a
 * command with the exact line it must become; ScriptLine writes the line, ParseScript reads it,
 * and ExpectSame compares the result with the original command. Comparing the text as well as the
 * round trip catches a writer and a parser that agree with each other on the wrong format.
 */
#include "runner/Commands.h"
#include "runner/Script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Passes a count of 0 for the kinds without an argument. ExpectSame compares Count for every kind,
// so the parser has to leave 0 there too for a line such as "pause".
TScenarioCommand Command(TCommandKind kind) {
    return CountCommand(kind, 0);
}

TScenarioCommand Scaled(TScenarioCommand command, std::int32_t scale) {
    command.Scale = scale;
    return command;
}

// Line is the text without a line end. A name whose last word reads as a scale needs the scale
// written out: "frame 2" becomes "png frame 2 1", so that the 2 stays part of the name, while "a
// b.png" goes without one.
struct TLineCase {
    TScenarioCommand Command;
    std::string Line;
};

// Every kind, with the arguments whose writing could go wrong: a count text kept verbatim, file
// names with spaces or a last word that reads as a scale, the ends of the ranges.
const std::vector<TLineCase> LineCases = {
    {CreateInput("100"), "create 100"},
    {CreateInput(" 1e3 x"), "create  1e3 x"},
    {CreateInput(""), "create "},
    {CountCommand(TCommandKind::Idle, 2147483647), "idle 2147483647"},
    {MoveInput(-100000, 100000), "move -100000 100000"},
    {ReleaseInput(TMouseButton::mbLeft, 5, 6), "release left 5 6"},
    {ReleaseInput(TMouseButton::mbRight, 0, 0), "release right 0 0"},
    {ReleaseInput(TMouseButton::mbMiddle, 769, 450), "release middle 769 450"},
    {AttractRepelInput(TMouseButton::mbMiddle), "attract-repel middle"},
    {Command(TCommandKind::Pause), "pause"},
    {Command(TCommandKind::Delete), "delete"},
    {SliderInput(TSlider::SB_MouseRad, 50), "slider SB_MouseRad 50"},
    {SliderInput(TSlider::Sb_Decrease, 1), "slider Sb_Decrease 1"},
    {Command(TCommandKind::Dump), "dump"},
    {TextCommand(TCommandKind::Png, "a b.png"), "png a b.png"},
    {Scaled(TextCommand(TCommandKind::Png, "shot.png"), 3), "png shot.png 3"},
    {TextCommand(TCommandKind::Png, "frame 2"), "png frame 2 1"},
    {CountCommand(TCommandKind::Seed, 4294967295), "seed 4294967295"},
    {CountCommand(TCommandKind::Step, 1), "step 1"},
    {TextCommand(TCommandKind::Save, "my plate.agplate"), "save my plate.agplate"},
    {TextCommand(TCommandKind::Load, "fläche.agplate"), "load fläche.agplate"},
    {Scaled(TextCommand(TCommandKind::Record, "run.gif"), 4), "record run.gif 4"},
    {Command(TCommandKind::RecordStop), "record-stop"},
    {TextCommand(TCommandKind::Csv, "figures 1.csv"), "csv figures 1.csv"},
    {TextCommand(TCommandKind::Compare, "c.csv"), "compare c.csv"},
    {Command(TCommandKind::CompareStop), "compare-stop"},
};

void ExpectSame(const TScenarioCommand& got, const TScenarioCommand& expected,
                const std::string& line) {
    // The checks below carry no message of their own; the trace adds the script line to whichever
    // of them fails.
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
        // The reason is read only when the check fails, which is when Fault holds a value.
        ASSERT_FALSE(script.Fault) << line << ": " << script.Fault->Reason;
        // One line must give exactly one command. The assertion also stops the test before
        // Commands[0] is read from an empty list.
        ASSERT_EQ(script.Commands.size(), 1U) << line;
        ExpectSame(script.Commands[0], c.Command, line);
    }
}

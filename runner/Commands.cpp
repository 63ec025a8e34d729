/*
 * Builds commands by filling in the fields that a kind uses and leaving the others at their
 * defaults. The input functions go through Command, Pointer, CountCommand or TextCommand, and none
 * of them checks a range or parses a text.
 */
#include "runner/Commands.h"

namespace {

TScenarioCommand Command(TCommandKind kind) {
    TScenarioCommand command;
    command.Kind = kind;
    return command;
}

TScenarioCommand Pointer(TCommandKind kind, TMouseButton button, std::int32_t x, std::int32_t y) {
    TScenarioCommand command = Command(kind);
    command.Button = button;
    command.X = x;
    command.Y = y;
    return command;
}

} // namespace

TScenarioCommand CreateInput(const std::string& countText) {
    return TextCommand(TCommandKind::Create, countText);
}

TScenarioCommand MoveInput(std::int32_t x, std::int32_t y) {
    // A move has no button of its own; left only fills the parameter, and ScriptLine does not
    // write it.
    return Pointer(TCommandKind::Move, TMouseButton::mbLeft, x, y);
}

TScenarioCommand ReleaseInput(TMouseButton button, std::int32_t x, std::int32_t y) {
    return Pointer(TCommandKind::Release, button, x, y);
}

TScenarioCommand AttractRepelInput(TMouseButton button) {
    return Pointer(TCommandKind::AttractRepel, button, 0, 0);
}

TScenarioCommand PauseInput() {
    return Command(TCommandKind::Pause);
}

TScenarioCommand DeleteInput() {
    return Command(TCommandKind::Delete);
}

TScenarioCommand SliderInput(TSlider slider, std::int32_t position) {
    // The position travels in Count, where the script parser puts it too.
    TScenarioCommand command = CountCommand(TCommandKind::Slider, position);
    command.Slider = slider;
    return command;
}

TScenarioCommand CountCommand(TCommandKind kind, std::int64_t count) {
    TScenarioCommand command = Command(kind);
    command.Count = count;
    return command;
}

TScenarioCommand TextCommand(TCommandKind kind, const std::string& file) {
    TScenarioCommand command = Command(kind);
    command.Text = file;
    return command;
}

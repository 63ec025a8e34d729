#pragma once
#include "runner/Script.h"

#include <cstdint>
#include <string>

// Commands made in code: the front-ends' inputs, which the session takes and logs, and the
// lines an action log writes.
TScenarioCommand CreateInput(const std::string& countText);
TScenarioCommand MoveInput(std::int32_t x, std::int32_t y);
TScenarioCommand ReleaseInput(TMouseButton button, std::int32_t x, std::int32_t y);
TScenarioCommand AttractRepelInput(TMouseButton button);
TScenarioCommand PauseInput();
TScenarioCommand DeleteInput();
TScenarioCommand SliderInput(TSlider slider, std::int32_t position);
// A command of kind with its count (seed, idle, step).
TScenarioCommand CountCommand(TCommandKind kind, std::int64_t count);
// A command of kind with its text (the count text of create, the file of load).
TScenarioCommand TextCommand(TCommandKind kind, const std::string& file);

#pragma once
#include "plate/Plate.h"
#include "runner/Script.h"

#include <cstdint>
#include <vector>

// One step of a scripted session, applied alike to two plates: a runner command, or, when
// ScatterSeed is not 0, a step that gives every node an attach distance of its own, as no
// control can, so that the neighbour relation stops being symmetric.
struct TSessionStep {
    TScenarioCommand Command;
    std::uint32_t ScatterSeed = 0;
};

struct TSessionShape {
    std::int32_t FirstCount = 60; // nodes created first
    std::int32_t MaxCount = 400;  // no creation goes past this
    std::int32_t Frames = 300;    // frames in all
    std::int32_t MaxIdle = 25;    // longest run of frames between two commands
    bool ScatterAttach = false;   // whether scattering steps occur
};

// A random session of commands and frames; the same seed gives the same session.
std::vector<TSessionStep> MakeSession(std::uint32_t seed, const TSessionShape& shape);

// Applies one step that is not an idle command.
void ApplyStep(TPlate& plate, const TSessionStep& step);

#pragma once
#include "plate/Plate.h"
#include "runner/Script.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

// Runs a command that stands for a control of the window (create, move, release,
// attract-repel, pause, delete, slider, and the Explorer's trails) through its handler on the
// plate; false for the others. Raises what the handler raises.
bool ApplyControlCommand(TPlate& plate, const TScenarioCommand& command);

// How the runner makes and writes pictures. A script without pictures runs on null bitmaps.
struct TPictureBackend {
    TBitmapFactory MakeBitmap;
    // Writes a picture as PNG, each pixel a scale x scale block; false when the file cannot
    // be written.
    std::function<bool(TBitmap& picture, const std::string& file, std::int32_t scale)> WritePng;
};

// Plays the script on a fresh plate; returns the exit status (0, 1 for a file that cannot be
// read or written, 2 for a faulty script line). A video, figures or comparison file that fails
// while frames run (a full disk) stops being written with a message, the script goes on and the
// status is 1.
int RunScript(const TScript& script, const std::string& scriptName, std::ostream& out,
              std::ostream& err, const TPictureBackend& pictures,
              std::shared_ptr<TThreadPool> pool = nullptr);

#pragma once
#include "plate/Plate.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

enum class TCommandKind {
    Create,
    Idle,
    Move,
    Release,
    AttractRepel,
    Pause,
    Delete,
    Slider,
    Dump,
    Png,
    // The program's own commands beyond the window's controls.
    Seed,
    Step,
    Save,
    Load,
    Record,
    RecordStop,
    Csv,
    Compare,
    CompareStop
};

struct TScenarioCommand {
    TCommandKind Kind = TCommandKind::Dump;
    std::int32_t Line = 0;
    std::string Text; // count text of create, file of png, save, load, record, csv and compare
    std::int64_t Count = 0;
    std::int32_t Scale = 1; // of png and record
    std::int32_t X = 0;
    std::int32_t Y = 0;
    TMouseButton Button = TMouseButton::mbLeft;
    TSlider Slider = TSlider::SB_MouseRad;
};

struct TScriptFault {
    std::int32_t Line = 0;
    std::string Reason;
};

// The commands up to the first faulty line, and that fault if there is one.
struct TScript {
    std::vector<TScenarioCommand> Commands;
    std::optional<TScriptFault> Fault;
    bool WantsPictures() const;
};

TScript ParseScript(std::istream& in);

// The script line, without its line end, that ParseScript reads back as command (its line
// number aside): what action logs write.
std::string ScriptLine(const TScenarioCommand& command);

/*
 * Builds the session's script as text. Restart must come first so that the seed line heads it; Add
 * writes the pending frames before the new input.
 */
#include "session/ActionLog.h"

#include "runner/Commands.h"

namespace {

std::string Line(TCommandKind kind, std::int64_t count) {
    return ScriptLine(CountCommand(kind, count)) + "\n";
}

} // namespace

void TActionLog::Restart(std::uint32_t seed) {
    FLines = Line(TCommandKind::Seed, seed);
    FPendingIdle = 0;
}

std::string TActionLog::IdleLine() const {
    return FPendingIdle > 0 ? Line(TCommandKind::Idle, FPendingIdle) : std::string();
}

void TActionLog::Add(const TScenarioCommand& input) {
    FLines += IdleLine() + ScriptLine(input) + "\n";
    FPendingIdle = 0;
}

// Leaves FPendingIdle untouched, so later frames still join the same idle line.
std::string TActionLog::Script() const {
    return FLines + IdleLine();
}

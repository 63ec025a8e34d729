#include "web/ActionLog.h"

void TActionLog::Restart(std::uint32_t seed) {
    FLines = "seed " + std::to_string(seed) + "\n";
    FPendingIdle = 0;
}

std::string TActionLog::IdleLine() const {
    return FPendingIdle > 0 ? "idle " + std::to_string(FPendingIdle) + "\n" : std::string();
}

void TActionLog::Add(const std::string& line) {
    FLines += IdleLine() + line + "\n";
    FPendingIdle = 0;
}

std::string TActionLog::Script() const {
    return FLines + IdleLine();
}

#pragma once
#include "runner/Script.h"

#include <cstdint>
#include <string>

// The live session as a runner script: every input as its script line, with the frames that
// ran between two inputs as one "idle N", so that the runner plays it to the same plate.
class TActionLog {
  public:
    // Starts a new script on a fresh plate whose generator starts at seed.
    void Restart(std::uint32_t seed);
    void Add(const TScenarioCommand& input);
    // A frame that the idle handler ran.
    void IdleFrame() { ++FPendingIdle; }
    std::string Script() const;

  private:
    std::string IdleLine() const;

    std::string FLines;
    std::int64_t FPendingIdle = 0;
};

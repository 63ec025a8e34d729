#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

// When the next frame is due at a set pace. Asked with the time from an injected clock, so
// the pace is tested without waiting. A late frame moves the schedule on: frames missed are
// not made up in a burst.
class TFramePace {
  public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;

    explicit TFramePace(TClock clock = std::chrono::steady_clock::now);

    // 0: as fast as possible.
    void SetFramesPerSecond(std::int32_t framesPerSecond);
    std::int32_t FramesPerSecond() const { return FFramesPerSecond; }
    // Zero when a frame is due now.
    std::chrono::nanoseconds TimeToNextFrame() const;
    void FrameStarted();
    std::chrono::steady_clock::time_point Now() const { return FClock(); }

  private:
    TClock FClock;
    std::int32_t FFramesPerSecond = 0;
    std::chrono::nanoseconds FPeriod{0};
    std::chrono::steady_clock::time_point FNextDue{};
};

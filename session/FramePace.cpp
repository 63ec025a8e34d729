#include "session/FramePace.h"

#include <algorithm>
#include <utility>

using namespace std::chrono;

TFramePace::TFramePace(TClock clock) : FClock(std::move(clock)) {}

void TFramePace::SetFramesPerSecond(std::int32_t framesPerSecond) {
    FFramesPerSecond = std::max(framesPerSecond, 0);
    // Rounded up, so that a second holds no more than the frames asked for.
    FPeriod =
        FFramesPerSecond == 0
            ? nanoseconds(0)
            : (nanoseconds(seconds(1)) + nanoseconds(FFramesPerSecond - 1)) / FFramesPerSecond;
    FNextDue = {};
}

nanoseconds TFramePace::TimeToNextFrame() const {
    if (FFramesPerSecond == 0)
        return nanoseconds(0);
    return std::max(nanoseconds(0), duration_cast<nanoseconds>(FNextDue - FClock()));
}

void TFramePace::FrameStarted() {
    if (FFramesPerSecond == 0)
        return;
    // On time or a little late, the schedule keeps its beat; further behind, it starts anew.
    FNextDue = std::max(FNextDue, FClock() - FPeriod) + FPeriod;
}

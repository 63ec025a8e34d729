#include "plate/FrameStep.h"

bool RunIdleFrame(TPlate& plate, TFrameKind kind) {
    // Put back also when the frame raises; the idle handler itself leaves the pause alone.
    struct TRestorePause {
        TPlate& Plate;
        std::uint8_t Paused;
        ~TRestorePause() { Plate.Paused = Paused; }
    } restore{plate, plate.Paused};
    if (kind == TFrameKind::Step)
        plate.Paused = 0;
    const std::int64_t before = plate.FrameCount;
    bool done = true;
    plate.ApplicationEvents1Idle(done);
    return plate.FrameCount != before;
}

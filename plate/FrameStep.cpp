#include "plate/FrameStep.h"

void RunFrameAsIdle(TPlate& plate) {
    struct TRestorePause {
        TPlate& Plate;
        std::uint8_t Paused;
        ~TRestorePause() { Plate.Paused = Paused; }
    } restore{plate, plate.Paused};
    plate.Paused = 0;
    bool done = true;
    plate.ApplicationEvents1Idle(done);
}

bool RunIdleFrame(TPlate& plate) {
    const std::int64_t before = plate.FrameCount;
    bool done = true;
    plate.ApplicationEvents1Idle(done);
    return plate.FrameCount != before;
}

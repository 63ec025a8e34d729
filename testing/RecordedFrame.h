#pragma once
#include "plate/Plate.h"
#include "testing/PlateTestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

// The drawing calls of one frame of a plate of `nodes` nodes, after `warmUp` frames at the
// initial sliders, with the attach distance set to `attach` first (0 keeps the initial one).
inline std::vector<TDrawCall> RecordFrame(std::int32_t nodes, std::int32_t attach,
                                          std::int32_t warmUp) {
    TPlate plate(MakeNullBitmap);
    if (attach > 0)
        plate.MoveSlider(TSlider::ScrollBar_DistRot, attach);
    plate.Button_CreateClick(std::to_string(nodes));
    for (std::int32_t i = 0; i < warmUp; ++i)
        plate.Frame();
    TRecordingBitmap& recording = RecordBackBuffer(plate);
    plate.Frame();
    return recording.Recorder.Calls;
}

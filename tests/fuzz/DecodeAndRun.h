#pragma once
#include "plate/PlateDump.h"
#include "plate/PlateFile.h"

#include <cstdint>
#include <span>

// Reads a plate file; one that is accepted must also run on: two frames and a dump.
inline void DecodeAndRun(std::span<const std::uint8_t> file) {
    TPlate plate;
    try {
        DecodePlate(file, plate);
    } catch (const EPlateFileError&) {
        return;
    }
    plate.Frame();
    plate.Frame();
    DumpPlate(plate);
}

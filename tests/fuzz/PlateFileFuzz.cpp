// libFuzzer: the plate file reader on any bytes. A file it accepts must also run on: two
// frames and a dump on the loaded plate.
#include "plate/PlateDump.h"
#include "plate/PlateFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TPlate plate;
    try {
        DecodePlate({data, size}, plate);
    } catch (const EPlateFileError&) {
        return 0;
    }
    plate.Frame();
    plate.Frame();
    DumpPlate(plate);
    return 0;
}

// libFuzzer: the plate file's body on any bytes, packed into a file as the writer packs it, so
// that the fuzzer reaches the fields behind the packing. A body it accepts must also run on.
#include "plate/PlateDump.h"
#include "plate/PlateFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TPlate plate;
    try {
        DecodePlate(PackPlateBody(std::vector<std::uint8_t>(data, data + size)), plate);
    } catch (const EPlateFileError&) {
        return 0;
    }
    plate.Frame();
    plate.Frame();
    DumpPlate(plate);
    return 0;
}

// libFuzzer: the plate file's body on any bytes, packed into a file as the writer packs it, so
// that the fuzzer reaches the fields behind the packing.
#include "DecodeAndRun.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the layout: with or without the trail strength.
    if (size == 0)
        return 0;
    const std::uint32_t version = (data[0] & 1) != 0 ? TrailsPlateFileVersion : PlateFileVersion;
    DecodeAndRun(PackPlateBody({version, std::vector<std::uint8_t>(data + 1, data + size)}));
    return 0;
}

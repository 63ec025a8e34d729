// libFuzzer: the plate file's body on any bytes, packed into a file as the writer packs it, so
// that the fuzzer reaches the fields behind the packing.
#include "DecodeAndRun.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodeAndRun(PackPlateBody(std::vector<std::uint8_t>(data, data + size)));
    return 0;
}

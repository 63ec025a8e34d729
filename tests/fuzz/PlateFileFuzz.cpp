// libFuzzer: the plate file reader on any bytes.
#include "DecodeAndRun.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodeAndRun({data, size});
    return 0;
}

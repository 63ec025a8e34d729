#pragma once
#include "plate/PlateFileError.h"

#include <cstdint>
#include <span>
#include <vector>

// The plate file's outer layer: a header and the body packed with zlib. The body's layout is
// plate/PlateFile.cpp's; this layer knows only its bytes.

// The layouts this program writes and reads; docs/plate-file.md describes them. A plate without
// trails is written in the first, so that its file stays as it always was; the second adds the
// trail strength.
constexpr std::uint32_t PlateFileVersion = 1;
constexpr std::uint32_t TrailsPlateFileVersion = 2;

// A body as unpacked, with the version of its layout.
struct TPlateBody {
    std::uint32_t Version = PlateFileVersion;
    std::vector<std::uint8_t> Bytes;
};

// The header and packed body of a body. Unpacking raises EPlateFileError for a header or
// packing that is not right, allocating no more than the packed data can hold.
std::vector<std::uint8_t> PackPlateBody(const TPlateBody& body);
TPlateBody UnpackPlateBody(std::span<const std::uint8_t> bytes);

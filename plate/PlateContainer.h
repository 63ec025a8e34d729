#pragma once
#include "plate/PlateFileError.h"

#include <cstdint>
#include <span>
#include <vector>

// The plate file's outer layer: a header and the body packed with zlib. The body's layout is
// plate/PlateFile.cpp's; this layer knows only its bytes.

// The layout this program writes and the only one it reads; docs/plate-file.md describes it.
constexpr std::uint32_t PlateFileVersion = 1;

// The header and packed body of a body. Unpacking raises EPlateFileError for a header or
// packing that is not right, allocating no more than the packed data can hold.
std::vector<std::uint8_t> PackPlateBody(const std::vector<std::uint8_t>& body);
std::vector<std::uint8_t> UnpackPlateBody(std::span<const std::uint8_t> bytes);

#pragma once
#include "plate/Plate.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// A plate file that cannot be read or written; the text names the fault.
class EPlateFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The layout this program writes and the only one it reads; docs/plate-file.md describes it.
constexpr std::uint32_t PlateFileVersion = 1;

// The plate's whole state as the bytes of a plate file.
std::vector<std::uint8_t> EncodePlate(TPlate& plate);

// Replaces the plate's whole state by the one the bytes hold; the plate keeps its bitmaps
// (their pixels and canvas state are replaced) and its hooks. Raises
// EPlateFileError for bytes that are no plate file this program reads, leaving the plate as
// it was.
void DecodePlate(std::span<const std::uint8_t> bytes, TPlate& plate);

// The file's outer layer: header and packed body. Unpacking raises EPlateFileError for a
// header or packing that is not right.
std::vector<std::uint8_t> PackPlateBody(const std::vector<std::uint8_t>& body);
std::vector<std::uint8_t> UnpackPlateBody(std::span<const std::uint8_t> bytes);

// The same on files. Saving writes a file beside the target first and renames it over the
// target, so that a failed save leaves an older file whole. Both raise EPlateFileError with
// the file's name and the reason.
void SavePlateFile(TPlate& plate, const std::string& path);
void LoadPlateFile(TPlate& plate, const std::string& path);

#pragma once
#include "plate/Plate.h"
#include "plate/PlateContainer.h"
#include "plate/PlateFileError.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The plate's whole state as the bytes of a plate file.
std::vector<std::uint8_t> EncodePlate(TPlate& plate);

// Replaces the plate's whole state by the one the bytes hold; the plate keeps its bitmaps
// (their pixels and canvas state are replaced) and its hooks. Raises
// EPlateFileError for bytes that are no plate file this program reads, leaving the plate as
// it was.
void DecodePlate(std::span<const std::uint8_t> bytes, TPlate& plate);

// The same on files. Saving writes a file beside the target first and renames it over the
// target, so that a failed save leaves an older file whole. Both raise EPlateFileError with
// the file's name and the reason.
void SavePlateFile(TPlate& plate, const std::string& path);
void LoadPlateFile(TPlate& plate, const std::string& path);

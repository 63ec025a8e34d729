#pragma once
#include "plate/Plate.h"

#include <cstdint>
#include <string>

// The plate's full state as text: the format of the scenario runner's dump.
std::string DumpPlate(const TPlate& plate);

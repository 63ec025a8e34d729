#pragma once
#include <cstdint>

// What a plate of many nodes holds after some frames at the initial sliders, and the peak
// memory of a process that holds it.
struct TPlateMemory {
    std::int32_t Nodes = 0;
    std::int64_t NeighbourEntries = 0;
    std::int64_t Markings = 0; // entries that are not 0.0
    double PeakMiB = 0.0;
};

// How the nodes are placed: by "Create Nodes" at the initial sliders, or all by middle clicks
// within one spot with the attach slider at its largest, so that every node lists every other
// one: the worst case the node limit allows.
enum class TPlateLayout { Created, Gathered };

// Builds the plate in a child process, so that the peak is that plate's alone. Returns all
// zero when the child could not be run.
TPlateMemory MeasurePlateMemory(std::int32_t nodes, std::int32_t frames,
                                TPlateLayout layout = TPlateLayout::Created);

// Peak memory of a plate with many nodes, after some frames: at the initial sliders, or with
// all nodes gathered in one spot at the largest attach distance (--gathered).
// Usage: astar_memory [--gathered] [NODES [FRAMES]]
#include "PlateMemory.h"

#include "plate/Plate.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    TPlateLayout layout = TPlateLayout::Created;
    if (argc > 1 && std::strcmp(argv[1], "--gathered") == 0) {
        layout = TPlateLayout::Gathered;
        --argc;
        ++argv;
    }
    const long nodes = argc > 1 ? std::strtol(argv[1], nullptr, 10) : TPlate::MaxNodes;
    const long frames = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10;
    if (nodes < 0 || nodes > TPlate::MaxNodes || frames < 0) {
        std::fprintf(stderr, "usage: astar_memory [--gathered] [NODES (0..%d) [FRAMES]]\n",
                     TPlate::MaxNodes);
        return 2;
    }
    const TPlateMemory m = MeasurePlateMemory(static_cast<std::int32_t>(nodes),
                                              static_cast<std::int32_t>(frames), layout);
    if (m.PeakMiB <= 0.0) {
        std::fprintf(stderr, "astar_memory: the measuring process failed\n");
        return 1;
    }
    std::printf("nodes %d  frames %ld  neighbour entries %lld  markings not 0.0 %lld  "
                "peak resident %.1f MiB\n",
                m.Nodes, frames, static_cast<long long>(m.NeighbourEntries),
                static_cast<long long>(m.Markings), m.PeakMiB);
    return 0;
}

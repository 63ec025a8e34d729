// Peak memory of a plate with many nodes at the initial sliders, after some frames.
// Usage: astar_memory [NODES [FRAMES]]
#include "plate/Plate.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const long nodes = argc > 1 ? std::strtol(argv[1], nullptr, 10) : TPlate::MaxNodes;
    const long frames = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10;
    TPlate plate;
    plate.Button_CreateClick(std::to_string(nodes));
    for (long i = 0; i < frames; ++i)
        plate.Frame();

    long long neighbourEntries = 0;
    long long marks = 0;
    for (std::int32_t i = 0; i < plate.FNodes.Count(); ++i) {
        neighbourEntries += static_cast<long long>(plate.FNodes[i].FNeighbours.size());
        marks += static_cast<long long>(plate.FNodes[i].FMarks.Entries().size());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("nodes %d  frames %ld  neighbour entries %lld  markings not 0.0 %lld  "
                "peak resident %.1f MiB\n",
                plate.FNodes.Count(), frames, neighbourEntries, marks,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}

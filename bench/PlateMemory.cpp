/*
 * Builds a plate in a forked child and reports its counts with the child's peak memory. The child
 * sends the filled struct through a pipe as raw bytes and exits; the parent reads it, reaps the
 * child and adds the peak. A failure at any stage returns the zeroed struct.
 */
#include "PlateMemory.h"

#include "plate/Plate.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

void Gather(TPlate& plate, std::int32_t nodes) {
    const TScrollBarState& attach = plate.ScrollBar_DistRot();
    plate.MoveSlider(TSlider::ScrollBar_DistRot, attach.Max);
    // Within a square whose diagonal stays below the attach distance.
    const std::int32_t side = attach.Max * 2 / 3;
    const std::int32_t left = TPlate::ImageWidth / 2 - side / 2;
    const std::int32_t top = TPlate::ImageHeight / 2 - side / 2;
    // The product i * 104729 fits 32 bits only up to i = 20505, which bounds the node count.
    for (std::int32_t i = 0; i < nodes; ++i)
        plate.ImagePaintMouseUp(TMouseButton::mbMiddle, left + (i * 7919) % side,
                                top + (i * 104729 / side) % side);
}

TPlateMemory BuildPlate(std::int32_t nodes, std::int32_t frames, TPlateLayout layout) {
    TPlate plate;
    if (layout == TPlateLayout::Gathered)
        Gather(plate, nodes);
    else
        plate.Button_CreateClick(std::to_string(nodes));
    for (std::int32_t i = 0; i < frames; ++i)
        plate.Frame();
    TPlateMemory found;
    found.Nodes = plate.FNodes.Count();
    for (std::int32_t i = 0; i < plate.FNodes.Count(); ++i) {
        found.NeighbourEntries += static_cast<std::int64_t>(plate.FNodes[i].FNeighbours.size());
        found.Markings += static_cast<std::int64_t>(plate.FNodes[i].FMarks.Entries().size());
    }
    return found;
}

} // namespace

TPlateMemory MeasurePlateMemory(std::int32_t nodes, std::int32_t frames, TPlateLayout layout) {
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        close(channel[0]);
        const TPlateMemory found = BuildPlate(nodes, frames, layout);
        const bool written = write(channel[1], &found, sizeof found) == sizeof found;
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
        // otherwise run or flush twice.
        _exit(written ? 0 : 1);
    }
    // With this end left open, read would block forever if the child died before writing.
    close(channel[1]);
    TPlateMemory found;
    const bool read_ = read(channel[0], &found, sizeof found) == sizeof found;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!read_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    // Counts only children already waited for, and gives the largest peak among them, not the
    // latest.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    found.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return found;
}

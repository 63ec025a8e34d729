// A settled plate's frame step by step on one and on two threads, beside the memory floor of
// each step: the time memset takes to write the bytes the step writes, on the same threads.
// Two plates in the same state (one per thread count) run their frames in turn, so that both
// meet the same load on a shared machine. Per step and frame it prints the median wall-clock
// time on each thread count, their ratio, the share that stays serial (from the two times, as
// Amdahl's law has it), step / floor, and the minor page faults (getrusage) and heap
// allocations per frame.
//
//   astar_frame_memory [NODES [SETTLE [FRAMES [pixels]]]]   (default 20000 20 9)
#include "base/BandedPixelBitmap.h"
#include "base/PixelCanvas.h"
#include "bench/AllocationCount.h"
#include "plate/Plate.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// The frame's steps as the plate reports them entering, and the frame as a whole.
constexpr std::array<const char*, 5> StepNames = {"neighbours", "motion", "search", "drawing",
                                                  "frame"};
constexpr std::size_t Steps = StepNames.size() - 1;
constexpr std::size_t WholeFrame = Steps;

struct TCounts {
    double Seconds = 0.0;
    std::int64_t Faults = 0;
    std::int64_t Allocations = 0;
};

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

TCounts CountsNow() {
    return {Now(), MinorFaults(), AllocationCount()};
}

TCounts Since(const TCounts& start) {
    const TCounts now = CountsNow();
    return {now.Seconds - start.Seconds, now.Faults - start.Faults,
            now.Allocations - start.Allocations};
}

// A plate on its own threads, timing each step of its frames.
class TTimedPlate {
  public:
    TTimedPlate(std::int32_t threads, bool pixels)
        : FPool(std::make_shared<TThreadPool>(threads)),
          FPlate(pixels ? PixelBitmaps(FPool) : MakeNullBitmap, FPool) {
        FPlate.Hooks.OnFrameStage = [this](TFrameStage stage) {
            // Only the timed frames; the settling ones run untimed.
            if (!FTiming || stage == TFrameStage::Neighbours)
                return;
            FinishStep();
            FStep = static_cast<std::size_t>(stage) - 1;
        };
    }

    void TimedFrame() {
        FStep = 0;
        FTiming = true;
        const TCounts frameStart = CountsNow();
        FStart = frameStart;
        FPlate.Frame();
        FinishStep();
        FTiming = false;
        Record(WholeFrame, Since(frameStart));
    }

    const std::vector<TCounts>& Samples(std::size_t step) const { return FSamples[step]; }
    TThreadPool& Pool() { return *FPool; }
    TPlate& Plate() { return FPlate; }

  private:
    void FinishStep() {
        Record(FStep, Since(FStart));
        FStart = CountsNow();
    }
    void Record(std::size_t step, const TCounts& counts) { FSamples[step].push_back(counts); }

    std::shared_ptr<TThreadPool> FPool;
    TPlate FPlate;
    bool FTiming = false;
    std::size_t FStep = 0;
    TCounts FStart;
    std::array<std::vector<TCounts>, StepNames.size()> FSamples;
};

double MedianSeconds(const std::vector<TCounts>& samples) {
    std::vector<double> s;
    s.reserve(samples.size());
    for (const TCounts& c : samples)
        s.push_back(c.Seconds);
    std::nth_element(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2), s.end());
    return s[s.size() / 2];
}

double PerFrame(const std::vector<TCounts>& samples, std::int64_t TCounts::*field) {
    std::int64_t total = 0;
    for (const TCounts& c : samples)
        total += c.*field;
    return static_cast<double>(total) / static_cast<double>(samples.size());
}

std::int64_t NeighbourEntries(const TPlate& plate) {
    std::int64_t entries = 0;
    for (std::int32_t i = 0; i < plate.FNodes.Count(); ++i)
        entries += static_cast<std::int64_t>(plate.FNodes[i].FNeighbours.size());
    return entries;
}

// What each step must write at least: the neighbour pass each entry into both of a node's
// lists and once while gathering (index and 16-bit distance); motion each node's position and
// velocity; the drawing every pixel of the back buffer and of the plate image.
std::array<std::size_t, StepNames.size()> BytesWritten(const TPlate& plate, bool pixels) {
    const auto entries = static_cast<std::size_t>(NeighbourEntries(plate));
    const auto nodes = static_cast<std::size_t>(plate.FNodes.Count());
    const std::size_t neighbours =
        entries * (sizeof(TNeighbour) + sizeof(std::int32_t) + sizeof(std::int32_t) + 2);
    const std::size_t motion = nodes * (2 * sizeof(std::int32_t) + 2 * sizeof(double));
    const std::size_t drawing =
        pixels ? std::size_t{2} * TPlate::ImageWidth * TPlate::ImageHeight * 4 : 0;
    return {neighbours, motion, 0, drawing, neighbours + motion + drawing};
}

// The median time memset takes to write bytes, shared among the pool's threads, in memory
// written once before (as the frame's buffers are).
double FloorSeconds(TThreadPool& pool, std::size_t bytes) {
    if (bytes == 0)
        return 0.0;
    std::vector<unsigned char> buffer(bytes, 1);
    const auto parts = static_cast<std::size_t>(pool.Threads());
    std::vector<TCounts> samples;
    for (int r = 0; r < 5; ++r) {
        const TCounts start = CountsNow();
        pool.Run(parts, [&buffer, parts](std::size_t k) {
            const auto [first, end] = PartOf(buffer.size(), parts, k);
            std::memset(buffer.data() + first, static_cast<int>(k), end - first);
        });
        samples.push_back(Since(start));
    }
    return MedianSeconds(samples);
}

std::int32_t Argument(int argc, char** argv, int index, std::int32_t fallback) {
    return argc > index ? static_cast<std::int32_t>(std::strtol(argv[index], nullptr, 10))
                        : fallback;
}

} // namespace

int main(int argc, char** argv) {
    const std::int32_t nodes = Argument(argc, argv, 1, 20000);
    const std::int32_t settle = Argument(argc, argv, 2, 20);
    const std::int32_t frames = std::max(Argument(argc, argv, 3, 9), 1);
    const bool pixels = argc > 4 && std::string(argv[4]) == "pixels";

    std::array<std::unique_ptr<TTimedPlate>, 2> plates = {std::make_unique<TTimedPlate>(1, pixels),
                                                          std::make_unique<TTimedPlate>(2, pixels)};
    for (auto& p : plates) {
        p->Plate().Button_CreateClick(std::to_string(nodes));
        for (std::int32_t i = 0; i < settle; ++i)
            p->Plate().Frame();
    }
    for (std::int32_t i = 0; i < frames; ++i)
        for (auto& p : plates)
            p->TimedFrame();

    const auto bytes = BytesWritten(plates[0]->Plate(), pixels);
    std::printf("%d nodes, %s, %lld neighbour entries, settled %d frames, medians of %d frames, "
                "wall clock\n",
                nodes, pixels ? "with pixels" : "no pixels",
                static_cast<long long>(NeighbourEntries(plates[0]->Plate())), settle, frames);
    std::printf("%-10s %9s %9s %6s %7s %10s %9s %9s %8s %8s %10s %10s\n", "step", "1 thr ms",
                "2 thr ms", "1/2", "serial", "MB written", "floor1 ms", "floor2 ms", "1/floor",
                "2/floor", "faults/fr", "allocs/fr");
    for (std::size_t s = 0; s < StepNames.size(); ++s) {
        const double one = MedianSeconds(plates[0]->Samples(s));
        const double two = MedianSeconds(plates[1]->Samples(s));
        const double floorOne = FloorSeconds(plates[0]->Pool(), bytes[s]);
        const double floorTwo = FloorSeconds(plates[1]->Pool(), bytes[s]);
        const double serial = std::clamp(2.0 * two / one - 1.0, 0.0, 1.0);
        const auto ratio = [](double a, double b) { return b > 0.0 ? a / b : 0.0; };
        std::printf("%-10s %9.2f %9.2f %6.2f %7.2f %10.1f %9.2f %9.2f %8.1f %8.1f %10.1f %10.1f\n",
                    StepNames[s], one * 1e3, two * 1e3, ratio(one, two), serial,
                    static_cast<double>(bytes[s]) / 1e6, floorOne * 1e3, floorTwo * 1e3,
                    ratio(one, floorOne), ratio(two, floorTwo),
                    PerFrame(plates[1]->Samples(s), &TCounts::Faults),
                    PerFrame(plates[1]->Samples(s), &TCounts::Allocations));
    }
    std::printf("faults and allocations per frame on 2 threads (1 thread: %.1f and %.1f)\n",
                PerFrame(plates[0]->Samples(WholeFrame), &TCounts::Faults),
                PerFrame(plates[0]->Samples(WholeFrame), &TCounts::Allocations));
    return 0;
}

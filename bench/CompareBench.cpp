// A frame with pixels of a settled plate at 50, 300 and 1000 nodes, alone and followed by the
// comparison of its search with Dijkstra, the textbook A* and the greedy search. Two plates in
// the same state run their frames in turn within one benchmark, timed apart in processor time;
// the ratio is the compared frame's time over the plain one's. The heap allocations of the
// comparisons are counted too: once their storage has grown there should be none.
#include "base/PixelCanvas.h"
#include "bench/AllocationCount.h"
#include "bench/ThreadTime.h"
#include "plate/FrameComparison.h"
#include "plate/Plate.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t WarmUpFrames = 200;
const std::vector<std::int64_t> NodeCounts = {50, 300, 1000};

struct TPlates {
    TPlate Plain{MakePixelBitmap};
    TPlate Compared{MakePixelBitmap};
    TFrameComparison Comparison;
};

TPlates& WarmPlates(std::int64_t count) {
    static std::map<std::int64_t, std::unique_ptr<TPlates>> plates;
    auto& warm = plates[count];
    if (!warm) {
        warm = std::make_unique<TPlates>();
        for (TPlate* plate : {&warm->Plain, &warm->Compared}) {
            plate->Button_CreateClick(std::to_string(count));
            for (std::int32_t i = 0; i < WarmUpFrames; ++i)
                plate->Frame();
        }
        warm->Comparison.Compare(warm->Compared);
    }
    return *warm;
}

void FrameBesideCompared(benchmark::State& state) {
    TPlates& plates = WarmPlates(state.range(0));
    double plain = 0.0;
    double frame = 0.0;
    double compare = 0.0;
    std::int64_t allocations = 0;
    for (auto _ : state) {
        plain += Timed([&plates] { plates.Plain.Frame(); });
        frame += Timed([&plates] { plates.Compared.Frame(); });
        const std::int64_t before = AllocationCount();
        compare += Timed([&plates] { plates.Comparison.Compare(plates.Compared); });
        allocations += AllocationCount() - before;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain * 1e3 / iterations;
    state.counters["compared_ms"] = (frame + compare) * 1e3 / iterations;
    state.counters["compare_us"] = compare * 1e6 / iterations;
    state.counters["compare_allocs"] = static_cast<double>(allocations) / iterations;
    state.counters["ratio"] = (frame + compare) / plain;
}

} // namespace

BENCHMARK(FrameBesideCompared)->ArgsProduct({NodeCounts})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

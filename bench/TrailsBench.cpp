// A frame with pixels of a settled plate with trails on beside one with them off, at 300, 1,000
// and 2,000 nodes, timed apart in processor time, the two in turn within one benchmark; the
// ratio is the trails frame's time over the plain one's. Two ways:
// - OwnState: each plate is warmed at its own setting and goes on at it, so the trails plate has
//   laid the trunks its routes follow: what a user sees, thicker trunks drawn included.
// - SameState: before every frame both plates load the state the trails plate reached, so both
//   run one frame from the same state, fresh from loading alike: what the search's rule itself
//   costs.
#include "base/PixelCanvas.h"
#include "bench/ThreadTime.h"
#include "plate/Plate.h"
#include "plate/PlateFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t WarmUpFrames = 200;
const std::vector<std::int64_t> NodeCounts = {300, 1000, 2000};
const std::vector<std::int64_t> Strengths = {100, 1000};

struct TPlates {
    TPlate Plain{MakePixelBitmap};
    TPlate Trails{MakePixelBitmap};
};

TPlates& WarmPlates(std::int64_t count, std::int64_t strength) {
    static std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<TPlates>> plates;
    auto& warm = plates[{count, strength}];
    if (!warm) {
        warm = std::make_unique<TPlates>();
        warm->Trails.TrailStrength = static_cast<std::int32_t>(strength);
        for (TPlate* plate : {&warm->Plain, &warm->Trails}) {
            plate->Button_CreateClick(std::to_string(count));
            for (std::int32_t i = 0; i < WarmUpFrames; ++i)
                plate->Frame();
        }
    }
    return *warm;
}

void Report(benchmark::State& state, double plain, double trails) {
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain * 1e3 / iterations;
    state.counters["trails_ms"] = trails * 1e3 / iterations;
    state.counters["ratio"] = trails / plain;
}

void OwnState(benchmark::State& state) {
    TPlates& plates = WarmPlates(state.range(0), state.range(1));
    double plain = 0.0;
    double trails = 0.0;
    for (auto _ : state) {
        plain += Timed([&plates] { plates.Plain.Frame(); });
        trails += Timed([&plates] { plates.Trails.Frame(); });
    }
    Report(state, plain, trails);
}

void SameState(benchmark::State& state) {
    TPlates& plates = WarmPlates(state.range(0), state.range(1));
    double plain = 0.0;
    double trails = 0.0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> reached = EncodePlate(plates.Trails);
        DecodePlate(reached, plates.Plain);
        DecodePlate(reached, plates.Trails);
        plates.Plain.TrailStrength = 0;
        plain += Timed([&plates] { plates.Plain.Frame(); });
        trails += Timed([&plates] { plates.Trails.Frame(); });
    }
    Report(state, plain, trails);
}

} // namespace

BENCHMARK(OwnState)
    ->ArgsProduct({NodeCounts, Strengths})
    ->ArgNames({"nodes", "trails"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SameState)
    ->ArgsProduct({NodeCounts, Strengths})
    ->ArgNames({"nodes", "trails"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

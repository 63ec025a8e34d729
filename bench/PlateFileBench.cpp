// Saving and loading a plate of the largest node count, side by side with one frame of it:
// the plate file's goal is "well under a second" for 20,000 nodes.
#include "base/PixelCanvas.h"
#include "plate/PlateFile.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr std::int32_t Frames = 10;

// A full plate with trails after some frames, with its pictures, at an attach distance: 90
// (the start) lists some 600 neighbours a node, 20 some 30.
TPlate& FullPlate(std::int64_t attach) {
    static std::map<std::int64_t, std::unique_ptr<TPlate>> plates;
    std::unique_ptr<TPlate>& plate = plates[attach];
    if (!plate) {
        plate = std::make_unique<TPlate>(MakePixelBitmap);
        plate->MoveSlider(TSlider::Sb_Mark, 10);
        plate->MoveSlider(TSlider::ScrollBar_DistRot, static_cast<std::int32_t>(attach));
        plate->Button_CreateClick(std::to_string(TPlate::MaxNodes));
        for (std::int32_t i = 0; i < Frames; ++i)
            plate->Frame();
    }
    return *plate;
}

void Frame(benchmark::State& state) {
    TPlate& plate = FullPlate(state.range(0));
    for (auto _ : state)
        plate.Frame();
}

void Save(benchmark::State& state) {
    TPlate& plate = FullPlate(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = EncodePlate(plate).size();
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void Load(benchmark::State& state) {
    const std::vector<std::uint8_t> file = EncodePlate(FullPlate(state.range(0)));
    TPlate plate(MakePixelBitmap);
    for (auto _ : state)
        DecodePlate(file, plate);
}

BENCHMARK(Frame)->Arg(20)->Arg(90)->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->Arg(20)->Arg(90)->Unit(benchmark::kMillisecond);
BENCHMARK(Load)->Arg(20)->Arg(90)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

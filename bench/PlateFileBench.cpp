// Saving and loading a plate of the largest node count, side by side with one frame of it:
// the plate file's goal is "well under a second" for 20,000 nodes.
#include "base/PixelCanvas.h"
#include "plate/PlateFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr std::int32_t Frames = 20;

// A full plate with trails, after some frames, with its pictures.
TPlate& FullPlate() {
    static const std::unique_ptr<TPlate> plate = [] {
        auto p = std::make_unique<TPlate>(MakePixelBitmap);
        p->MoveSlider(TSlider::Sb_Mark, 10);
        p->Button_CreateClick(std::to_string(TPlate::MaxNodes));
        for (std::int32_t i = 0; i < Frames; ++i)
            p->Frame();
        return p;
    }();
    return *plate;
}

void Frame(benchmark::State& state) {
    TPlate& plate = FullPlate();
    for (auto _ : state)
        plate.Frame();
}

void Save(benchmark::State& state) {
    TPlate& plate = FullPlate();
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = EncodePlate(plate).size();
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void Load(benchmark::State& state) {
    const std::vector<std::uint8_t> file = EncodePlate(FullPlate());
    TPlate plate(MakePixelBitmap);
    for (auto _ : state)
        DecodePlate(file, plate);
}

BENCHMARK(Frame)->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->Unit(benchmark::kMillisecond);
BENCHMARK(Load)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

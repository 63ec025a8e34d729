// One frame of a settled plate, in the plate's own form and in the plain form, with and without
// pixels, and the cost of only rasterising the same picture. Prints the ratios at the end.
#include "PictureCapture.h"
#include "PlainFrame.h"

#include "plate/Plate.h"
#include "platform/RasterBitmap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Frames run before measuring, so that nodes have settled among their neighbours and routes
// have laid trails.
constexpr std::int32_t WarmUpFrames = 200;
const std::vector<std::int64_t> NodeCounts = {50, 500, 1000, 2000};

enum class TForm { Plain, Fast };

std::unique_ptr<TPlate> NewWarmPlate(std::int64_t count, TBitmapKind kind) {
    auto plate = std::make_unique<TPlate>(kind);
    plate->Button_CreateClick(std::to_string(count));
    // Both forms give the same plate; the fast one gets there sooner.
    for (std::int32_t i = 0; i < WarmUpFrames; ++i)
        plate->Frame();
    return plate;
}

// One warm plate per form, kind and count, kept across the runs of a benchmark.
TPlate& WarmPlate(std::int64_t count, TBitmapKind kind, TForm form) {
    static std::map<std::tuple<std::int64_t, TBitmapKind, TForm>, std::unique_ptr<TPlate>> plates;
    auto& plate = plates[{count, kind, form}];
    if (!plate)
        plate = NewWarmPlate(count, kind);
    return *plate;
}

void RunFrame(TPlate& plate, TForm form) {
    if (form == TForm::Plain)
        PlainFrame(plate);
    else
        plate.Frame();
}

void Simulation(benchmark::State& state, TForm form) {
    TPlate& plate = WarmPlate(state.range(0), TBitmapKind::Null, form);
    for (auto _ : state)
        RunFrame(plate, form);
}

void FrameWithPixels(benchmark::State& state, TForm form) {
    TPlate& plate = WarmPlate(state.range(0), TBitmapKind::Raster, form);
    for (auto _ : state)
        RunFrame(plate, form);
}

// The picture of one frame of a warm plate, captured, and checked to come out the same when
// drawn the least costly way.
const TRasterFloor* FloorOf(std::int64_t count, std::string& fault) {
    static std::map<std::int64_t, std::unique_ptr<TRasterFloor>> floors;
    auto& floor = floors[count];
    if (floor)
        return floor.get();
    auto plate = NewWarmPlate(count, TBitmapKind::Raster);
    auto capture = std::make_unique<TCaptureBitmap>(TPlate::ImageWidth, TPlate::ImageHeight);
    TCaptureBitmap& captured = *capture;
    plate->BackBuffer = std::move(capture);
    plate->Frame();
    floor = std::make_unique<TRasterFloor>(captured.Capture.Calls);

    TRasterBitmap asDrawn(TPlate::ImageWidth, TPlate::ImageHeight);
    ReplayCalls(captured.Capture.Calls, asDrawn.Canvas());
    QImage least(TPlate::ImageWidth, TPlate::ImageHeight, QImage::Format_RGB32);
    floor->Draw(least);
    if (least != asDrawn.Image())
        fault = "the least costly drawing gives another picture than the frame";
    return floor.get();
}

void RasteriseOnly(benchmark::State& state) {
    std::string fault;
    const TRasterFloor* floor = FloorOf(state.range(0), fault);
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    QImage image(TPlate::ImageWidth, TPlate::ImageHeight, QImage::Format_RGB32);
    for (auto _ : state)
        floor->Draw(image);
}

BENCHMARK_CAPTURE(Simulation, plain, TForm::Plain)
    ->ArgsProduct({NodeCounts})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Simulation, fast, TForm::Fast)
    ->ArgsProduct({NodeCounts})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithPixels, plain, TForm::Plain)
    ->ArgsProduct({NodeCounts})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithPixels, fast, TForm::Fast)
    ->ArgsProduct({NodeCounts})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RasteriseOnly)->ArgsProduct({NodeCounts})->Unit(benchmark::kMillisecond);

// Shows every run as usual and keeps its time per iteration for the ratios.
class TRatioReporter final : public benchmark::ConsoleReporter {
  public:
    // Processor time: other work on a shared machine stretches the wall clock of a
    // single-threaded frame but not its processor time.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                FSeconds[run.benchmark_name()].push_back(run.cpu_accumulated_time /
                                                         static_cast<double>(run.iterations));
        ConsoleReporter::ReportRuns(runs);
    }

    // Median seconds per iteration, or 0 when the benchmark did not run.
    double Seconds(const std::string& name) const {
        auto it = FSeconds.find(name);
        if (it == FSeconds.end())
            return 0.0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

  private:
    std::map<std::string, std::vector<double>> FSeconds;
};

std::string Ratio(double numerator, double denominator) {
    if (numerator <= 0.0 || denominator <= 0.0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", numerator / denominator);
    return text;
}

void PrintRatios(const TRatioReporter& r) {
    std::printf("\nRatios of processor time per frame (median of the runs)\n");
    std::printf("%7s  %22s  %22s  %26s\n", "nodes", "simulation plain/fast", "pixels plain/fast",
                "pixels fast/rasterising");
    for (std::int64_t n : NodeCounts) {
        // Appended, not concatenated: GCC 12 warns falsely on "/" + std::string.
        std::string arg = "/";
        arg += std::to_string(n);
        std::printf(
            "%7lld  %22s  %22s  %26s\n", static_cast<long long>(n),
            Ratio(r.Seconds("Simulation/plain" + arg), r.Seconds("Simulation/fast" + arg)).c_str(),
            Ratio(r.Seconds("FrameWithPixels/plain" + arg), r.Seconds("FrameWithPixels/fast" + arg))
                .c_str(),
            Ratio(r.Seconds("FrameWithPixels/fast" + arg), r.Seconds("RasteriseOnly" + arg))
                .c_str());
    }
    const std::string sim =
        Ratio(r.Seconds("Simulation/plain/2000"), r.Seconds("Simulation/fast/2000"));
    const std::string pixels =
        Ratio(r.Seconds("FrameWithPixels/fast/1000"), r.Seconds("RasteriseOnly/1000"));
    std::printf("\nsimulation at 2000 nodes, plain/fast: %s (target at least 10)\n", sim.c_str());
    std::printf("frame with pixels at 1000 nodes / rasterising only: %s (target at most 1.5)\n",
                pixels.c_str());
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}

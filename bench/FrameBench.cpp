// One frame of a settled plate at 50 to 2000 nodes: the plate's frame beside the plain frame,
// without pixels and with them, and beside the least work that rasterises the same picture.
// The two halves of each pair run in turn within one benchmark, so that both meet the same
// machine. The ratios are printed at the end, with the peak memory of a plate of 20000 nodes.
#include "PlateMemory.h"
#include "RasterFloor.h"
#include "ThreadTime.h"
#include "testing/PlainFrame.h"

#include "base/BandedPixelBitmap.h"
#include "plate/Plate.h"
#include "qt/RasterBitmap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Frames run before measuring, so that nodes have settled among their neighbours and routes
// have laid trails.
constexpr std::int32_t WarmUpFrames = 200;
const std::vector<std::int64_t> NodeCounts = {50, 500, 1000, 2000};
constexpr std::int32_t MemoryNodes = TPlate::MaxNodes;
constexpr std::int32_t MemoryFrames = 10;

enum class TPairKind { Simulation, Pixels, Rasterising };

// Two plates that run in step from the same warm state: both forms give the same plate, so
// both are warmed up by the plate's own frame, which gets there sooner.
std::pair<TPlate, TPlate>& WarmPair(TPairKind kind, std::int64_t count) {
    static std::map<std::pair<TPairKind, std::int64_t>, std::unique_ptr<std::pair<TPlate, TPlate>>>
        pairs;
    auto& pair = pairs[{kind, count}];
    if (!pair) {
        const TBitmapFactory bitmaps =
            kind == TPairKind::Simulation ? TBitmapFactory(MakeNullBitmap) : MakeRasterBitmap;
        pair = std::make_unique<std::pair<TPlate, TPlate>>(std::piecewise_construct,
                                                           std::forward_as_tuple(bitmaps),
                                                           std::forward_as_tuple(bitmaps));
        for (TPlate* plate : {&pair->first, &pair->second}) {
            plate->Button_CreateClick(std::to_string(count));
            for (std::int32_t i = 0; i < WarmUpFrames; ++i)
                plate->Frame();
        }
    }
    return *pair;
}

void Report(benchmark::State& state, const char* first, double a, const char* second, double b) {
    const auto iterations = static_cast<double>(state.iterations());
    state.counters[std::string(first) + "_ms"] = a * 1e3 / iterations;
    state.counters[std::string(second) + "_ms"] = b * 1e3 / iterations;
    state.counters["ratio"] = a / b;
}

// The plain frame beside the plate's frame: simulation alone on plates that rasterise
// nothing, or simulation and drawing into the back buffer.
void PlainBesideFast(benchmark::State& state, TPairKind kind) {
    auto& [plain, fast] = WarmPair(kind, state.range(0));
    double a = 0.0;
    double b = 0.0;
    for (auto _ : state) {
        a += Timed([&plain = plain] { PlainFrame(plain); });
        b += Timed([&fast = fast] { fast.Frame(); });
    }
    Report(state, "plain", a, "fast", b);
}

// The plate's frame with pixels, and the least work that rasterises the very same picture: a
// second plate in step draws its frame onto a canvas that records it, and the recorded picture is
// rasterised with every line once and every width in one call. The two pictures are compared.
void Rasterising(benchmark::State& state) {
    auto& [frame, shadow] = WarmPair(TPairKind::Rasterising, state.range(0));
    auto recording = std::make_unique<TRecordingBitmap>(TPlate::ImageWidth, TPlate::ImageHeight);
    TRecordingCanvas& captured = recording->Recorder;
    shadow.Pictures.BackBuffer = std::move(recording);
    const QImage drawn = ImageOf(*frame.Pictures.BackBuffer);
    QImage least(TPlate::ImageWidth, TPlate::ImageHeight, QImage::Format_RGB32);
    double a = 0.0;
    double b = 0.0;
    for (auto _ : state) {
        a += Timed([&frame = frame] { frame.Frame(); });
        captured.Calls.clear();
        shadow.Frame();
        const TRasterFloor floor(captured.Calls);
        b += Timed([&] { floor.Draw(least); });
        if (least != drawn) {
            state.SkipWithError("the least costly drawing gives another picture than the frame");
            return;
        }
    }
    Report(state, "frame", a, "rasterising", b);
}

// Three plates in the same state, each drawing its frames another way: through the QPainter
// canvas, through our rasteriser on one thread, and on all threads.
struct TBackendPlates {
    TPlate QPainter{MakeRasterBitmap};
    TPlate OneThread{MakePixelBitmap};
    std::shared_ptr<TThreadPool> Pool = std::make_shared<TThreadPool>(
        static_cast<std::int32_t>(std::max(std::thread::hardware_concurrency(), 1u)));
    TPlate AllThreads{PixelBitmaps(Pool), Pool};
};

TBackendPlates& WarmBackends(std::int64_t count) {
    static std::map<std::int64_t, std::unique_ptr<TBackendPlates>> plates;
    auto& warm = plates[count];
    if (!warm) {
        warm = std::make_unique<TBackendPlates>();
        for (TPlate* plate : {&warm->QPainter, &warm->OneThread, &warm->AllThreads}) {
            plate->Button_CreateClick(std::to_string(count));
            for (std::int32_t i = 0; i < WarmUpFrames; ++i)
                plate->Frame();
        }
    }
    return *warm;
}

template <class F> double WallTimed(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The whole frame with pixels through the QPainter canvas against the same frame through our
// rasteriser, on one thread and on all; wall-clock time, as threads gain only there. The two
// pictures of our rasteriser are compared.
void OwnPixels(benchmark::State& state) {
    TBackendPlates& plates = WarmBackends(state.range(0));
    double qpainter = 0.0;
    double one = 0.0;
    double all = 0.0;
    for (auto _ : state) {
        qpainter += WallTimed([&plates] { plates.QPainter.Frame(); });
        one += WallTimed([&plates] { plates.OneThread.Frame(); });
        all += WallTimed([&plates] { plates.AllThreads.Frame(); });
        const TPixels a = plates.OneThread.Pictures.ImagePicture->Pixels();
        const TPixels b = plates.AllThreads.Pictures.ImagePicture->Pixels();
        if (!std::equal(a.Data, a.Data + static_cast<std::ptrdiff_t>(a.Stride) * a.Height,
                        b.Data)) {
            state.SkipWithError("one thread and all threads give other pictures");
            return;
        }
    }
    Report(state, "qpainter", qpainter, "own", one);
    state.counters["own_all_ms"] = all * 1e3 / static_cast<double>(state.iterations());
    state.counters["ratio_all"] = qpainter / all;
}

void RegisterBenchmarks() {
    benchmark::RegisterBenchmark("Simulation", PlainBesideFast, TPairKind::Simulation)
        ->ArgsProduct({NodeCounts})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FrameWithPixels", PlainBesideFast, TPairKind::Pixels)
        ->ArgsProduct({NodeCounts})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Rasterising", Rasterising)
        ->ArgsProduct({NodeCounts})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OwnPixels", OwnPixels)
        ->ArgsProduct({NodeCounts})
        ->Unit(benchmark::kMillisecond);
}

// Shows every run as usual and keeps each one's ratio.
class TRatioReporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // "ratio" under the benchmark's name, any other ratio under name:counter.
            for (const auto& [counter, value] : run.counters) {
                if (!counter.starts_with("ratio"))
                    continue;
                const std::string suffix = counter == "ratio" ? "" : ":" + counter;
                if (run.run_type == Run::RT_Iteration)
                    FRatios[run.benchmark_name() + suffix].push_back(value.value);
                else if (run.aggregate_name == "median")
                    FMedian[run.run_name.str() + suffix] = value.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The ratio as text, the median over repetitions, or "-" when the benchmark did not run.
    std::string Ratio(const std::string& name) const {
        double ratio = 0.0;
        if (auto median = FMedian.find(name); median != FMedian.end()) {
            ratio = median->second;
        } else if (auto it = FRatios.find(name); it != FRatios.end()) {
            std::vector<double> v = it->second;
            std::sort(v.begin(), v.end());
            ratio = v[v.size() / 2];
        }
        if (ratio <= 0.0)
            return "-";
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", ratio);
        return text;
    }

  private:
    std::map<std::string, std::vector<double>> FRatios;
    std::map<std::string, double> FMedian;
};

void PrintSummary(const TRatioReporter& r, const TPlateMemory& memory) {
    std::printf("\nRatios of processor time per frame, each pair run in turn\n");
    std::printf("%7s  %22s  %22s  %26s\n", "nodes", "simulation plain/fast", "pixels plain/fast",
                "pixels fast/rasterising");
    for (std::int64_t n : NodeCounts) {
        // Appended, not concatenated: GCC 12 warns falsely on "/" + std::string.
        std::string arg = "/";
        arg += std::to_string(n);
        std::printf("%7lld  %22s  %22s  %26s\n", static_cast<long long>(n),
                    r.Ratio("Simulation" + arg).c_str(), r.Ratio("FrameWithPixels" + arg).c_str(),
                    r.Ratio("Rasterising" + arg).c_str());
    }
    std::printf("\nFrame with pixels, wall-clock time: the QPainter canvas / our rasteriser\n");
    std::printf("%7s  %22s  %22s\n", "nodes", "one thread", "all threads");
    for (std::int64_t n : NodeCounts) {
        std::string name = "OwnPixels/";
        name += std::to_string(n);
        std::printf("%7lld  %22s  %22s\n", static_cast<long long>(n), r.Ratio(name).c_str(),
                    r.Ratio(name + ":ratio_all").c_str());
    }
    std::printf("\nsimulation at 2000 nodes, plain/fast: %s (target at least 10)\n",
                r.Ratio("Simulation/2000").c_str());
    std::printf("frame with pixels at 1000 nodes / rasterising only: %s (target at most 1.5)\n",
                r.Ratio("Rasterising/1000").c_str());
    std::printf("frame with pixels at 1000 nodes, QPainter canvas / our rasteriser: %s on one "
                "thread, %s on all (target at least 5)\n",
                r.Ratio("OwnPixels/1000").c_str(), r.Ratio("OwnPixels/1000:ratio_all").c_str());
    if (memory.PeakMiB > 0.0)
        std::printf("peak memory with %d nodes after %d frames: %.1f MiB (target well under "
                    "1024 MiB); %lld neighbour entries, %lld markings not 0.0\n",
                    memory.Nodes, MemoryFrames, memory.PeakMiB,
                    static_cast<long long>(memory.NeighbourEntries),
                    static_cast<long long>(memory.Markings));
    else
        std::printf("peak memory with %d nodes: the measuring process failed\n", MemoryNodes);
}

} // namespace

int main(int argc, char** argv) {
    RegisterBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Measured first, while this process is small: the child starts as a copy of it.
    const TPlateMemory memory = MeasurePlateMemory(MemoryNodes, MemoryFrames);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter, memory);
    benchmark::Shutdown();
    return 0;
}

// Rasterising recorded frames: QPainter's least work (each line once at its widest, each width
// in one call) against our pixel canvas handed the frame as the plate hands it over (nodes one
// by one, the lines of a colour as one run of strokes that names each stroke's twin), on one
// thread, and against our banded bitmap on two threads. All run on the same frames in the same
// run, timed on the wall clock (a thread gain shows there); the ratios are printed at the end.
#include "RasterFloor.h"
#include "testing/RecordedFrame.h"
#include "testing/VectorRun.h"

#include "base/BandedPixelBitmap.h"
#include "base/PixelCanvas.h"
#include "qt/RasterBitmap.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct TFrameCase {
    std::int32_t Nodes;
    std::int32_t Attach; // 0: the initial attach distance
    std::int32_t WarmUp;
};

// The largest plate settles for fewer frames, so that the recording stays within seconds.
const std::vector<TFrameCase> Cases = {
    {50, 0, 200}, {500, 0, 200}, {1000, 0, 200}, {2000, 0, 200}, {20000, 20, 20}};

const std::vector<TDrawCall>& CallsOf(std::size_t index) {
    static std::map<std::size_t, std::vector<TDrawCall>> recorded;
    auto it = recorded.find(index);
    if (it == recorded.end()) {
        const TFrameCase& c = Cases[index];
        it = recorded.emplace(index, RecordFrame(c.Nodes, c.Attach, c.WarmUp)).first;
    }
    return it->second;
}

// A recorded frame as the plate draws it: shapes call by call, and each stretch of lines of one
// colour as a run of strokes, each naming the widest stroke of its twin.
class TStrokeFrame {
  public:
    explicit TStrokeFrame(const std::vector<TDrawCall>& calls) {
        for (const TDrawCall& c : calls) {
            const bool line = c.Kind == TDrawCall::TKind::Line;
            if (!line)
                FParts.push_back({c, {}});
            else if (FParts.empty() || !FParts.back().Strokes ||
                     FParts.back().Call.PenColor != c.PenColor)
                FParts.push_back({c, std::vector<TStroke>()});
            if (line)
                FParts.back().Strokes->push_back({c.From, c.To, c.PenWidth, 0});
        }
        for (TPart& part : FParts)
            if (part.Strokes)
                NameTwins(*part.Strokes);
    }

    void Draw(TCanvas& canvas) const {
        for (const TPart& part : FParts) {
            const TDrawCall& c = part.Call;
            if (part.Strokes) {
                TVectorRun run(*part.Strokes);
                canvas.DrawStrokes(c.PenColor, run);
                continue;
            }
            canvas.SetPenColor(c.PenColor);
            canvas.SetPenWidth(c.PenWidth);
            canvas.SetBrushColor(c.BrushColor);
            if (c.Kind == TDrawCall::TKind::Rectangle)
                canvas.Rectangle(c.From.X, c.From.Y, c.To.X, c.To.Y);
            else
                canvas.Ellipse(c.From.X, c.From.Y, c.To.X, c.To.Y);
        }
    }

  private:
    struct TPart {
        TDrawCall Call;
        std::optional<std::vector<TStroke>> Strokes;
    };

    static void NameTwins(std::vector<TStroke>& strokes) {
        using TKey = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>;
        std::map<TKey, std::int32_t> widest;
        for (const TStroke& s : strokes) {
            std::int32_t& width = widest[{s.From.X, s.From.Y, s.To.X, s.To.Y}];
            width = std::max(width, s.Width);
        }
        for (TStroke& s : strokes)
            if (auto twin = widest.find({s.To.X, s.To.Y, s.From.X, s.From.Y}); twin != widest.end())
                s.TwinWidth = twin->second;
    }

    std::vector<TPart> FParts;
};

void QPainterFloor(benchmark::State& state) {
    const TRasterFloor floor(CallsOf(static_cast<std::size_t>(state.range(0))));
    QImage image(TPlate::ImageWidth, TPlate::ImageHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        floor.Draw(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Our rasteriser on range(1) threads: the pixel bitmap on one, the banded bitmap on more, its
// picture drawn when the pixels are asked for.
void PixelCanvas(benchmark::State& state) {
    const std::vector<TDrawCall>& calls = CallsOf(static_cast<std::size_t>(state.range(0)));
    const TStrokeFrame frame(calls);
    const auto pool = std::make_shared<TThreadPool>(static_cast<std::int32_t>(state.range(1)));
    const std::unique_ptr<TBitmap> bitmap =
        PixelBitmaps(pool)(TPlate::ImageWidth, TPlate::ImageHeight);
    // Leaving out the twins must not show: the picture is the one of every call in turn.
    TPixelBitmap callByCall(TPlate::ImageWidth, TPlate::ImageHeight);
    ReplayCalls(calls, callByCall.Canvas());
    frame.Draw(bitmap->Canvas());
    if (ImageOf(*bitmap) != ImageOf(callByCall)) {
        state.SkipWithError("the runs of strokes give another picture than the calls");
        return;
    }
    for (auto _ : state) {
        frame.Draw(bitmap->Canvas());
        benchmark::DoNotOptimize(bitmap->Pixels().Data);
    }
}

std::string NameOf(const char* kind, std::size_t index, std::int32_t threads = 0) {
    std::string name = kind;
    name += "/";
    name += std::to_string(index);
    if (threads > 0) {
        name += "/";
        name += std::to_string(threads);
    }
    name += "/real_time";
    return name;
}

// Shows every run as usual and keeps each one's wall-clock and processor time per iteration
// (the medians when repeated).
class TTimeReporter final : public benchmark::ConsoleReporter {
  public:
    struct TTimes {
        double Real = 0.0;
        double Cpu = 0.0;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const TTimes times{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            if (run.run_type == Run::RT_Iteration)
                FTimes[run.run_name.str()] = times;
            else if (run.aggregate_name == "median")
                FMedians[run.run_name.str()] = times;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    TTimes TimesOf(const std::string& name) const {
        if (auto it = FMedians.find(name); it != FMedians.end())
            return it->second;
        auto it = FTimes.find(name);
        return it == FTimes.end() ? TTimes{} : it->second;
    }

  private:
    std::map<std::string, TTimes> FTimes;
    std::map<std::string, TTimes> FMedians;
};

void PrintSummary(const TTimeReporter& reporter) {
    std::printf("\nRasterising one recorded frame, wall-clock ms (processor ms on one thread)\n");
    std::printf("%6s %6s %7s %9s %17s %10s %8s %10s\n", "nodes", "attach", "calls", "QPainter",
                "ours 1 thread", "ratio", "ours 2", "ratio");
    for (std::size_t i = 0; i < Cases.size(); ++i) {
        const auto qpainter = reporter.TimesOf(NameOf("QPainterFloor", i));
        const auto one = reporter.TimesOf(NameOf("PixelCanvas", i, 1));
        const auto two = reporter.TimesOf(NameOf("PixelCanvas", i, 2));
        if (qpainter.Real <= 0.0 || one.Real <= 0.0)
            continue;
        const std::string attach = Cases[i].Attach > 0 ? std::to_string(Cases[i].Attach) : "-";
        std::printf("%6d %6s %7zu %9.3f %8.3f (%6.3f) %4.2f (%4.2f) %8.3f %10.2f\n", Cases[i].Nodes,
                    attach.c_str(), CallsOf(i).size(), qpainter.Real, one.Real, one.Cpu,
                    qpainter.Real / one.Real, qpainter.Cpu / one.Cpu, two.Real,
                    two.Real > 0.0 ? qpainter.Real / two.Real : 0.0);
    }
    std::printf("target: ratio at least 6 at 1000 and 2000 nodes on one thread, more on two\n");
}

} // namespace

int main(int argc, char** argv) {
    const auto last = static_cast<std::int64_t>(Cases.size()) - 1;
    benchmark::RegisterBenchmark("QPainterFloor", QPainterFloor)
        ->DenseRange(0, last)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("PixelCanvas", PixelCanvas)
        ->ArgsProduct({benchmark::CreateDenseRange(0, last, 1), {1, 2}})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Repeated, and the repetitions of all benchmarks shuffled, so that a change of load on a
    // shared machine meets both sides alike; given flags come after these and win.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions.data(), interleaving.data(), aggregates.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    TTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    return 0;
}

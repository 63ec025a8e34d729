// The neighbour pass of a settled plate at 2000, 5000 and 20000 nodes at the initial sliders,
// on one thread and on all of the machine's threads: two plates in the same state, their passes
// run in turn within one benchmark and timed on the wall clock (a thread gain shows there, not
// in processor time). Reported per neighbour entry; the ratios are printed at the end.
#include "plate/FrameStep.h"
#include "plate/Plate.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TPassCase {
    std::int32_t Nodes;
    std::int32_t WarmUp;
};

// The largest plate settles for fewer frames, so that the set-up stays within seconds.
const std::vector<TPassCase> Cases = {{2000, 200}, {5000, 100}, {20000, 20}};

std::int32_t AllThreads() {
    return static_cast<std::int32_t>(std::max(std::thread::hardware_concurrency(), 1u));
}

struct TPlates {
    TPlate One{MakeNullBitmap, std::make_shared<TThreadPool>(1)};
    TPlate All{MakeNullBitmap, std::make_shared<TThreadPool>(AllThreads())};
};

TPlates& WarmPlates(std::size_t index) {
    static std::map<std::size_t, std::unique_ptr<TPlates>> plates;
    auto& warm = plates[index];
    if (!warm) {
        warm = std::make_unique<TPlates>();
        for (TPlate* plate : {&warm->One, &warm->All}) {
            plate->Button_CreateClick(std::to_string(Cases[index].Nodes));
            for (std::int32_t i = 0; i < Cases[index].WarmUp; ++i)
                plate->Frame();
        }
    }
    return *warm;
}

std::int64_t NeighbourEntries(const TPlate& plate) {
    std::int64_t entries = 0;
    for (std::int32_t i = 0; i < plate.FNodes.Count(); ++i)
        entries += static_cast<std::int64_t>(plate.FNodes[i].FNeighbours.size());
    return entries;
}

template <class F> double WallSeconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The pass leaves the positions as they are, so every iteration meets the same neighbours.
void NeighbourPass(benchmark::State& state) {
    TPlates& plates = WarmPlates(static_cast<std::size_t>(state.range(0)));
    double one = 0.0;
    double all = 0.0;
    for (auto _ : state) {
        one += WallSeconds([&plates] { NeighbourPass(plates.One); });
        all += WallSeconds([&plates] { NeighbourPass(plates.All); });
    }
    const auto iterations = static_cast<double>(state.iterations());
    const auto entries = static_cast<double>(NeighbourEntries(plates.One));
    if (NeighbourEntries(plates.All) != NeighbourEntries(plates.One)) {
        state.SkipWithError("the passes on one and on all threads found other neighbours");
        return;
    }
    state.counters["entries"] = entries;
    state.counters["one_ms"] = one * 1e3 / iterations;
    state.counters["all_ms"] = all * 1e3 / iterations;
    state.counters["one_ns_per_entry"] = one * 1e9 / iterations / entries;
    state.counters["all_ns_per_entry"] = all * 1e9 / iterations / entries;
    state.counters["ratio"] = one / all;
}

// Shows every run as usual and keeps the counters of each (their median when repeated).
class TCounterReporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration && !FMedians.contains(run.run_name.str()))
                FCounters[run.run_name.str()] = run.counters;
            else if (run.aggregate_name == "median")
                FMedians[run.run_name.str()] = run.counters;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double Counter(const std::string& name, const std::string& counter) const {
        const auto& source = FMedians.contains(name) ? FMedians : FCounters;
        const auto it = source.find(name);
        if (it == source.end() || !it->second.contains(counter))
            return 0.0;
        return it->second.at(counter).value;
    }

  private:
    std::map<std::string, benchmark::UserCounters> FCounters;
    std::map<std::string, benchmark::UserCounters> FMedians;
};

void PrintSummary(const TCounterReporter& r) {
    std::printf("\nNeighbour pass at the initial sliders, wall-clock time, 1 and %d threads\n",
                AllThreads());
    std::printf("%7s %12s %10s %10s %14s %14s %8s\n", "nodes", "entries", "1: ms", "all: ms",
                "1: ns/entry", "all: ns/entry", "1/all");
    for (std::size_t i = 0; i < Cases.size(); ++i) {
        const std::string name = "NeighbourPass/" + std::to_string(i) + "/real_time";
        if (r.Counter(name, "ratio") <= 0.0)
            continue;
        std::printf("%7d %12.0f %10.2f %10.2f %14.2f %14.2f %8.2f\n", Cases[i].Nodes,
                    r.Counter(name, "entries"), r.Counter(name, "one_ms"),
                    r.Counter(name, "all_ms"), r.Counter(name, "one_ns_per_entry"),
                    r.Counter(name, "all_ns_per_entry"), r.Counter(name, "ratio"));
    }
    std::printf("target: at 20000 nodes at least 1.7 times faster on two threads than on one\n");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("NeighbourPass", NeighbourPass)
        ->DenseRange(0, static_cast<std::int64_t>(Cases.size()) - 1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Repeated, so that a change of load on a shared machine shows in the spread and not in
    // the median; given flags come after this and win.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions.data(), aggregates.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    TCounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    return 0;
}

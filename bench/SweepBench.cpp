// Runs per second of a sweep of 300-node plates, played one at a time and two side by side
// (wall clock): the runs are independent, so two jobs should come close to twice the runs per
// second on two idle cores.
#include "sweep/SweepFile.h"
#include "sweep/SweepOutput.h"
#include "sweep/SweepPlayer.h"

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Processor time of all the process's threads, in seconds.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_SweepRuns(benchmark::State& state) {
    std::istringstream text("nodes 300\nwarmup 100\nframes 400\nseeds 1..8\n");
    const TSweep sweep = ReadSweepFile(text).Sweep;
    const auto out =
        std::filesystem::temp_directory_path() / ("astar-sweep-bench-" + std::to_string(getpid()));
    if (!MakeOutputFolders(out.string()).empty()) {
        state.SkipWithError("cannot create the output folder");
        return;
    }
    std::vector<std::int64_t> numbers(static_cast<std::size_t>(sweep.Runs()));
    std::iota(numbers.begin(), numbers.end(), 1);
    const auto jobs = static_cast<std::int32_t>(state.range(0));
    const double start = ProcessSeconds();
    for (auto _ : state)
        if (!PlayRuns(sweep, numbers, out.string(), jobs, [](std::int64_t) {}).empty())
            state.SkipWithError("a run failed");
    const auto runs = static_cast<double>(state.iterations() * sweep.Runs());
    state.SetItemsProcessed(state.iterations() * sweep.Runs());
    // Processor time a run takes on all threads: equal for one and two jobs when the runs
    // share nothing, whatever else loads the machine.
    state.counters["cpu_s_per_run"] = (ProcessSeconds() - start) / runs;
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_SweepRuns)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

/*
 * Plays runs inside this process. PlayRuns starts worker threads that share one TRunQueue: each
 * takes the next index, plays that run with PlayRun and records the outcome, while the calling
 * thread waits on the queue and reports progress. A failed run becomes a message and does not stop
 * the others. Each run writes files named by its own number, so the numbers given must differ for
 * the workers to keep out of each other's way.
 */
#include "sweep/SweepPlayer.h"

#include "runner/ScriptPlayer.h"
#include "sweep/SweepOutput.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

std::string PlayRun(const TSweep& sweep, const TSweepRun& run, const std::string& outDir) {
    std::string text;
    for (const std::string& line : RunScriptLines(sweep, run, RunPartFiles(outDir, run.Number)))
        text += line + "\n";
    // The lines pass through the script parser as text, so a run here takes the same form as one
    // piped to the runner.
    std::istringstream in(text);
    const TScript script = ParseScript(in);
    std::ostringstream out;
    std::ostringstream err;
    // Without png or record no picture is made or written.
    const TPictureBackend noPictures{
        MakeNullBitmap, [](TBitmap&, const std::string&, std::int32_t) { return false; }};
    const std::string name = "run " + std::to_string(run.Number);
    if (RunScript(script, name, out, err, noPictures) != 0)
        return err.str() + out.str();
    // The comparison first: a run-K.csv stands for a whole run.
    std::error_code error;
    std::filesystem::rename(ComparePartFile(outDir, run.Number), CompareFile(outDir, run.Number),
                            error);
    // When this rename fails the figures keep their .part name, so no new run-K.csv appears
    // without its comparison.
    if (error)
        return CompareFile(outDir, run.Number) + ": cannot write: " + error.message();
    std::filesystem::rename(PartFile(outDir, run.Number), RunFile(outDir, run.Number), error);
    if (error)
        return RunFile(outDir, run.Number) + ": cannot write: " + error.message();
    return "";
}

namespace {

// The runs still to play, handed out one at a time, and what became of them.
class TRunQueue {
  public:
    // Keeps references, not copies: the sweep, the numbers and the folder must outlive the queue
    // and stay unchanged while the workers read them without a lock.
    TRunQueue(const TSweep& sweep, const std::vector<std::int64_t>& numbers,
              const std::string& outDir)
        : FSweep(sweep), FNumbers(numbers), FOutDir(outDir) {}

    // Plays runs until none is left.
    void Work();
    // Waits at most the given time for the next run to finish; the runs done.
    std::int64_t Wait(std::chrono::milliseconds most);
    std::vector<TRunFailure> Failures();

  private:
    void Done(std::int64_t number, std::string message);

    const TSweep& FSweep;
    const std::vector<std::int64_t>& FNumbers;
    const std::string& FOutDir;
    // The next index to hand out. The atomic increment gives each index to one worker, without the
    // mutex; at the end it runs past the size by one for each worker.
    std::atomic<std::size_t> FNext{0};
    // Guards FDone and FFailures, which the workers write and the calling thread reads.
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::int64_t FDone = 0;
    std::vector<TRunFailure> FFailures;
};

void TRunQueue::Work() {
    for (std::size_t i = FNext++; i < FNumbers.size(); i = FNext++) {
        std::string message;
        // An exception that left a thread's function would end the whole program, so it is turned
        // into this run's failure and the worker goes on.
        try {
            message = PlayRun(FSweep, SweepRun(FSweep, FNumbers[i]), FOutDir);
        } catch (const std::exception& e) {
            message = e.what();
        }
        Done(FNumbers[i], std::move(message));
    }
}

void TRunQueue::Done(std::int64_t number, std::string message) {
    {
        const std::lock_guard lock(FMutex);
        ++FDone;
        if (!message.empty())
            FFailures.push_back({number, std::move(message)});
    }
    // Notified after the lock is released, so that the woken thread does not at once block on it.
    FChanged.notify_all();
}

// A run that ends between two calls is already in `before` and wakes nobody. The time limit covers
// this: the wait runs out and the returned count includes that run. Without it, a last run ending
// at that moment would leave the caller waiting forever.
std::int64_t TRunQueue::Wait(std::chrono::milliseconds most) {
    std::unique_lock lock(FMutex);
    const std::int64_t before = FDone;
    FChanged.wait_for(lock, most, [&] { return FDone != before; });
    return FDone;
}

std::vector<TRunFailure> TRunQueue::Failures() {
    const std::lock_guard lock(FMutex);
    std::vector<TRunFailure> failures = FFailures;
    // Failures are recorded in the order the runs end, which changes with the timing of the
    // threads.
    std::sort(failures.begin(), failures.end(),
              [](const TRunFailure& a, const TRunFailure& b) { return a.Number < b.Number; });
    return failures;
}

} // namespace

std::vector<TRunFailure> PlayRuns(const TSweep& sweep, const std::vector<std::int64_t>& numbers,
                                  const std::string& outDir, std::int32_t jobs,
                                  const std::function<void(std::int64_t done)>& progress) {
    TRunQueue queue(sweep, numbers, outDir);
    // At least one worker, even for jobs of 0 or less, but no more than there are runs; with no
    // numbers no thread starts and progress(0) is the only call.
    const auto workers =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), numbers.size());
    {
        // The inner scope joins the threads at its end, before Failures is read and while the
        // queue they use still exists, even if progress throws.
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < workers; ++i)
            threads.emplace_back([&queue] { queue.Work(); });
        progress(0);
        for (std::int64_t done = 0; done < static_cast<std::int64_t>(numbers.size());)
            progress(done = queue.Wait(std::chrono::milliseconds(500)));
    }
    return queue.Failures();
}

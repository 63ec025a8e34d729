#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#ifndef ASTAR_NO_THREADS
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <vector>
#endif

// A fixed set of threads that run the numbered tasks of one job at a time; the calling thread
// takes part. A frame hands out jobs of a fraction of a millisecond in quick succession, where
// waking a sleeping thread can take longer than the job: so threads spin a short while before
// they sleep, the workers for the next job and the caller for the workers to finish. Which thread
// runs which task varies, so a task must give the same result on any thread: results never depend
// on the thread count. Standard library threads only, so that ThreadSanitizer can check every use.
// Built without threads (ASTAR_NO_THREADS defined, for a C++ library that has none of std::jthread,
// as in the browser) the pool is the caller's thread alone, whatever count it is given.
class TThreadPool {
#ifndef ASTAR_NO_THREADS
  public:
    // Threads that work on a job, the caller's included; below 1 counts as 1, which runs every
    // job on the caller's thread alone.
    explicit TThreadPool(std::int32_t threads);
    ~TThreadPool();
    TThreadPool(const TThreadPool&) = delete;
    TThreadPool& operator=(const TThreadPool&) = delete;

    std::int32_t Threads() const {
        return static_cast<std::int32_t>(FWorkers.size()) + 1;
    }

    // Calls task(k) once for every k from 0 to tasks - 1 and returns when all are done. A task
    // must not throw and must not run a job on this pool; jobs from several threads run one
    // after the other.
    template <class TTask> void Run(std::size_t tasks, TTask&& task) {
        if (FWorkers.empty() || tasks <= 1) {
            for (std::size_t k = 0; k < tasks; ++k)
                task(k);
            return;
        }
        using TPlain = std::remove_reference_t<TTask>;
        RunJob(tasks, &task,
               [](void* context, std::size_t k) { (*static_cast<TPlain*>(context))(k); });
    }

  private:
    using TCall = void (*)(void* context, std::size_t task);

    void RunJob(std::size_t tasks, void* context, TCall call);
    // Takes the job's tasks one after the other until none is left.
    void TakeTasks(std::size_t tasks, void* context, TCall call);
    void Work(const std::stop_token& stop);

    // One job at a time.
    std::mutex FJobMutex;
    // The job, under FMutex: workers join it while FCall is set and its generation is new to
    // them; the job is over once FCall is cleared and no worker is busy with it.
    std::mutex FMutex;
    std::condition_variable_any FWake;
    std::condition_variable FIdle;
    TCall FCall = nullptr;
    void* FContext = nullptr;
    std::size_t FTasks = 0;
    // Changed under FMutex, read without it too while spinning.
    std::atomic<std::uint64_t> FGeneration{0};
    std::atomic<std::int32_t> FBusy{0};
    // The next task to take.
    std::atomic<std::size_t> FNext{0};
    // Last, so that they stop before the rest goes.
    std::vector<std::jthread> FWorkers;
#else
  public:
    explicit TThreadPool(std::int32_t /*threads*/) {}

    std::int32_t Threads() const {
        return 1;
    }

    template <class TTask> void Run(std::size_t tasks, TTask&& task) {
        for (std::size_t k = 0; k < tasks; ++k)
            task(k);
    }
#endif
};

// Part k of count items split into parts of near-equal size, as [first, last).
inline std::pair<std::size_t, std::size_t> PartOf(std::size_t count, std::size_t parts,
                                                  std::size_t k) {
    return {count * k / parts, count * (k + 1) / parts};
}

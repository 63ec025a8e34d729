/*
 * Runs one job at a time, the caller and the workers drawing task numbers from one shared counter.
 * RunJob publishes the job under FMutex, takes tasks itself, then clears FCall and waits until
 * FBusy is zero. Work joins by copying the job and raising FBusy under the same mutex.
 */
#include "base/ThreadPool.h"

#include <algorithm>
#include <chrono>

TThreadPool::TThreadPool(std::int32_t threads) {
    // The caller is one of the threads: 4 gives three workers, 1 or less gives none.
    const std::int32_t workers = std::max(threads, 1) - 1;
    FWorkers.reserve(static_cast<std::size_t>(workers));
    for (std::int32_t i = 0; i < workers; ++i)
        FWorkers.emplace_back([this](const std::stop_token& stop) { Work(stop); });
}

TThreadPool::~TThreadPool() {
    for (std::jthread& worker : FWorkers)
        worker.request_stop();
    // The stop requests wake the workers: their waits watch the stop tokens.
    FWorkers.clear();
}

namespace {

// How long a thread spins for an event before it sleeps on it.
constexpr std::chrono::microseconds SpinTime{200};

// Whether ready() turned true within the spin time.
template <class TReady> bool SpinUntil(TReady ready) {
    const auto until = std::chrono::steady_clock::now() + SpinTime;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (ready())
                return true;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        if (std::chrono::steady_clock::now() >= until)
            return ready();
    }
}

} // namespace

void TThreadPool::TakeTasks(std::size_t tasks, void* context, TCall call) {
    // A thread stops at its first number past the end, so FNext finishes above tasks.
    for (std::size_t k = FNext.fetch_add(1, std::memory_order_relaxed); k < tasks;
         k = FNext.fetch_add(1, std::memory_order_relaxed))
        call(context, k);
}

void TThreadPool::RunJob(std::size_t tasks, void* context, TCall call) {
    const std::lock_guard job(FJobMutex);
    {
        const std::lock_guard lock(FMutex);
        FCall = call;
        FContext = context;
        FTasks = tasks;
        // No worker still draws from the counter here, as the previous job returned only with
        // FBusy at zero.
        FNext.store(0, std::memory_order_relaxed);
        ++FGeneration;
    }
    FWake.notify_all();
    TakeTasks(tasks, context, call);
    std::unique_lock lock(FMutex);
    // Every task is taken; workers that have not joined yet must not join any more.
    FCall = nullptr;
    if (FBusy.load() == 0)
        return;
    lock.unlock();
    SpinUntil([this] { return FBusy.load(std::memory_order_acquire) == 0; });
    lock.lock();
    FIdle.wait(lock, [this] { return FBusy.load() == 0; });
}

void TThreadPool::Work(const std::stop_token& stop) {
    std::uint64_t seen = 0;
    std::unique_lock lock(FMutex);
    for (;;) {
        lock.unlock();
        SpinUntil([&] {
            return FGeneration.load(std::memory_order_acquire) != seen || stop.stop_requested();
        });
        lock.lock();
        // A worker too late for a job finds FCall null and sleeps on, so it never touches a
        // context whose Run has returned.
        if (!FWake.wait(lock, stop, [&] { return FCall != nullptr && FGeneration.load() != seen; }))
            return;
        seen = FGeneration.load();
        const TCall call = FCall;
        void* const context = FContext;
        const std::size_t tasks = FTasks;
        // Raised before the lock is released, so that RunJob cannot see zero while this worker
        // holds the job.
        ++FBusy;
        lock.unlock();
        TakeTasks(tasks, context, call);
        lock.lock();
        if (FBusy.fetch_sub(1) == 1)
            FIdle.notify_all();
    }
}

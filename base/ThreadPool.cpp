#include "base/ThreadPool.h"

#include <algorithm>

TThreadPool::TThreadPool(std::int32_t threads) {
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

void TThreadPool::TakeTasks(std::size_t tasks, void* context, TCall call) {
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
        FNext.store(0, std::memory_order_relaxed);
        ++FGeneration;
    }
    FWake.notify_all();
    TakeTasks(tasks, context, call);
    std::unique_lock lock(FMutex);
    // Every task is taken; workers that have not joined yet must not join any more.
    FCall = nullptr;
    FIdle.wait(lock, [this] { return FBusy == 0; });
}

void TThreadPool::Work(const std::stop_token& stop) {
    std::uint64_t seen = 0;
    std::unique_lock lock(FMutex);
    for (;;) {
        if (!FWake.wait(lock, stop, [&] { return FCall != nullptr && FGeneration != seen; }))
            return;
        seen = FGeneration;
        const TCall call = FCall;
        void* const context = FContext;
        const std::size_t tasks = FTasks;
        ++FBusy;
        lock.unlock();
        TakeTasks(tasks, context, call);
        lock.lock();
        if (--FBusy == 0)
            FIdle.notify_all();
    }
}

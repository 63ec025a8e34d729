/*
 * Lends one piece of work at a time to a second thread. Start stores the frame under FMutex and
 * wakes Loop, which runs it unlocked and sets FFrameDone; Finish waits for that flag, clears
 * FBusy, then runs the callback and the queued actions. Loop never touches FBusy or the queue, so
 * they are used without the lock.
 */
#include "base/FrameWorker.h"

#include <utility>

TFrameWorker::TFrameWorker(std::function<void()> finished)
    : FFinished(std::move(finished)), FThread([this](const std::stop_token& stop) { Loop(stop); }) {
}

TFrameWorker::~TFrameWorker() {
    if (FBusy) {
        std::unique_lock lock(FMutex);
        FDone.wait(lock, [this] { return FFrameDone; });
    }
    FThread.request_stop();
}

void TFrameWorker::Loop(const std::stop_token& stop) {
    while (true) {
        std::function<void()> frame;
        {
            std::unique_lock lock(FMutex);
            if (!FWake.wait(lock, stop, [this] { return static_cast<bool>(FFrame); }))
                return;
            frame = std::move(FFrame);
            // A moved-from std::function has an unspecified value; without this reset the wait
            // above could see a frame again and run it twice.
            FFrame = nullptr;
        }
        frame();
        {
            std::lock_guard lock(FMutex);
            FFrameDone = true;
        }
        FDone.notify_all();
        if (FFinished)
            FFinished();
    }
}

void TFrameWorker::Start(std::function<void()> frame, std::function<void()> takenBack) {
    FTakenBack = std::move(takenBack);
    {
        std::lock_guard lock(FMutex);
        FFrame = std::move(frame);
        FFrameDone = false;
    }
    FBusy = true;
    FWake.notify_one();
}

bool TFrameWorker::Done() {
    std::lock_guard lock(FMutex);
    return FBusy && FFrameDone;
}

bool TFrameWorker::WaitFor(std::chrono::nanoseconds timeout) {
    std::unique_lock lock(FMutex);
    return FDone.wait_for(lock, timeout, [this] { return FFrameDone; });
}

void TFrameWorker::Finish() {
    if (!FBusy)
        return;
    {
        std::unique_lock lock(FMutex);
        FDone.wait(lock, [this] { return FFrameDone; });
    }
    FBusy = false;
    if (FTakenBack)
        std::exchange(FTakenBack, nullptr)();
    // An action may call Start, which sets FBusy again; the loop then stops and the remaining
    // actions keep their order until the next Finish.
    while (!FWaiting.empty() && !FBusy) {
        std::function<void()> action = std::move(FWaiting.front());
        FWaiting.pop_front();
        action();
    }
}

void TFrameWorker::Post(std::function<void()> action) {
    if (FBusy)
        FWaiting.push_back(std::move(action));
    else
        action();
}

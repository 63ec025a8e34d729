#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

// Runs one frame (any piece of work) at a time on a thread of its own, so that the caller's
// thread stays free while a long frame runs. The caller owns the state the frame works on:
// Start hands it to the worker, and the caller must not touch it again until Finish has taken
// it back. Actions posted meanwhile (the user's input) wait and run in their order when the
// frame is taken back, exactly as they would have run between two frames.
class TFrameWorker {
  public:
    // finished runs on the worker's thread once a frame is done. It must only wake the caller's
    // thread (post an event, say), which then calls Finish.
    explicit TFrameWorker(std::function<void()> finished = {});
    // Waits for a frame that still runs.
    ~TFrameWorker();
    TFrameWorker(const TFrameWorker&) = delete;
    TFrameWorker& operator=(const TFrameWorker&) = delete;

    // Runs frame on the worker; only while no frame is out. frame must not throw. takenBack
    // runs on the caller's thread when Finish takes the frame back, before the waiting actions,
    // so that what shows the frame sees it before any input changes the state.
    void Start(std::function<void()> frame, std::function<void()> takenBack = {});
    // Whether a frame is out: started and not yet taken back.
    bool Busy() const { return FBusy; }
    // Whether the frame that is out has finished running.
    bool Done();
    // Waits at most timeout for the frame that is out; whether it has finished.
    bool WaitFor(std::chrono::nanoseconds timeout);
    // Waits for the frame that is out, takes the state back and runs takenBack and the waiting
    // actions. Does nothing when no frame is out.
    void Finish();
    // Runs action at once when no frame is out, else when the frame is taken back.
    void Post(std::function<void()> action);
    std::size_t Waiting() const { return FWaiting.size(); }

  private:
    void Loop(const std::stop_token& stop);

    std::function<void()> FFinished;
    // Shared with the worker, under FMutex.
    std::mutex FMutex;
    std::condition_variable_any FWake;
    std::condition_variable FDone;
    std::function<void()> FFrame;
    bool FFrameDone = false;
    // The caller's own.
    bool FBusy = false;
    std::function<void()> FTakenBack;
    std::deque<std::function<void()>> FWaiting;
    // Last, so that it stops before the rest goes.
    std::jthread FThread;
};

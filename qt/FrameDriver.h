#pragma once
#include "base/FrameWorker.h"
#include "session/Session.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

// The window's driver of its session. Frames run on a frame worker, so that a long one leaves
// this thread free to paint and to take input; while a frame is out the session is the worker's.
// Views read the session through Peek, which gives it only while no frame is out; every change
// goes through Post, which runs it now or after the frame, in the order posted.
class TFrameDriver final : public QObject {
    Q_OBJECT

  public:
    // A frame that ends within this much processor time is taken back before the event loop
    // goes on, exactly as if it had run on this thread; a longer one lets the loop turn until
    // it ends. Processor time, not the wall clock, so that on a loaded machine a short frame
    // still runs as on this thread; FrameWaitWallLimit bounds the wait all the same.
    static constexpr std::chrono::milliseconds FrameWaitLimit{40};
    static constexpr std::chrono::milliseconds FrameWaitWallLimit{200};
    // A frame out this long shows that the program is busy.
    static constexpr std::chrono::milliseconds LongFrame{500};

    // The plate's frames and pictures run on the threads of pool; none runs them on the
    // caller's thread.
    explicit TFrameDriver(const std::shared_ptr<TThreadPool>& pool, QObject* parent = nullptr);

    // The session to read; nullptr while a frame is out.
    const TSession* PeekSession() const { return FWorker.Busy() ? nullptr : &FSession; }
    // The plate to read; nullptr while a frame is out.
    const TPlate* Peek() const { return FWorker.Busy() ? nullptr : &FSession.Plate(); }
    // The session's comparison for display; only this thread changes it (as a frame ends or
    // through Post), so it may be read while a frame is out.
    const TFrameComparison& Comparison() const { return FSession.Comparison(); }
    // Runs change on the session now, or after the frame that is out, in the order posted.
    void Post(std::function<void(TSession&)> change);
    // The recorder, which a frame that is out leaves alone: frames are recorded as they end.
    TFrameRecorder& Recorder() { return FSession.Recorder(); }
    const TFrameRecorder& Recorder() const { return FSession.Recorder(); }
    // Whether a frame is out: then the plate is the worker's.
    bool FrameOut() const { return FWorker.Busy(); }

    // Asks the session what the idle handler does; Wait sets the pace's wake-up.
    TIdleStep NextIdleStep();
    // The plate's idle handler as a frame, at the pace.
    void IdleFrame();
    // One frame as the idle handler runs it, paused or not.
    void SingleFrame();
    // Hands the session to the frame worker for frame, which says whether a frame of the plate
    // ran; only while no frame is out. When the frame has ended, FrameTakenBack and then (if a
    // frame ran, ended by the session) FrameShown and FrameRan are emitted, before any posted
    // change runs.
    void StartFrame(std::function<bool(TSession&)> frame);

    TFramePace& Pace() { return FSession.Pace(); }
    void SetClock(TFramePace::TClock clock);
    TRunMode Mode() const { return FSession.Mode(); }
    void SetMode(TRunMode mode);

    // A click of Pause: while a frame is out it flips the pause after the frame, which the
    // busy status says.
    void NotePauseClick();
    // What a long frame does and what follows it; empty while none is out.
    QString BusyStatus() const;
    // Whether the frame that is out has run past LongFrame.
    bool LongFrameShown() const { return FLongFrameShown; }
    // Whether the plate's picture changed since the last call.
    bool TakePictureChange() { return std::exchange(FPictureChanged, false); }

  signals:
    // A frame starts from the idle handler or a single step.
    void FrameAboutToRun();
    // The frame is back; error is what it raised, if anything.
    void FrameTakenBack(const std::exception_ptr& error);
    // A frame of the plate has run and is taken back and shown; no change that came meanwhile
    // has run yet. What records frames hooks in here.
    void FrameShown();
    // After FrameShown: the frame from its start to its end as this thread saw them.
    void FrameRan(double milliseconds);
    void BusyStatusChanged();
    void ModeChanged();

  private:
    bool WaitForShortFrame();
    void FrameEnded();
    void FrameBack(const std::exception_ptr& error);
    void ShowLongFrame();

    TSession FSession;
    // After the session, so that a frame still out is waited for before the session goes.
    TFrameWorker FWorker;
    // Its timer event ends the event loop's sleep until the pace's next frame.
    QTimer FWake;
    // Ticks while a frame is out past the wait limit.
    QTimer FLongFrameTimer;
    std::chrono::steady_clock::time_point FFrameStarted;
    // The same start on the pace's clock, for FrameRan.
    std::chrono::steady_clock::time_point FFrameStartedPaced;
    bool FLongFrameShown = false;
    std::uint8_t FPausedBeforeFrame = 0;
    // Pause clicks posted while the frame is out: an odd count flips the pause after it.
    bool FPauseFlipsAfterFrame = false;
    // The plate's picture changed since the window last took it.
    bool FPictureChanged = false;
    // A frame of the plate ran since the last was shown; written by the worker.
    bool FFrameRan = false;
    // The step of the frame that is out; written by the worker.
    std::atomic<TFrameStage> FFrameStage = TFrameStage::None;
};

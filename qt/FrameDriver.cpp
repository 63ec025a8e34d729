/*
 * Runs the session's frames on a worker while this thread decides when they start and takes them
 * back. StartFrame hands the session over and waits briefly: a short frame is taken back at once,
 * a longer one when the worker's wake-up reaches FrameEnded. Both ways lead to FrameBack, which
 * clears the busy status, emits the signals and has the session end the frame. The frame stage is
 * atomic because BusyStatus reads it while the worker may be writing it.
 */
#include "qt/FrameDriver.h"

#include "base/BandedPixelBitmap.h"

#include <ctime>
#include <utility>

using namespace std::chrono;

TFrameDriver::TFrameDriver(const std::shared_ptr<TThreadPool>& pool, QObject* parent)
    : QObject(parent), FSession(PixelBitmaps(pool), pool),
      // The worker only wakes this thread, which then takes the frame back.
      FWorker([this] { QMetaObject::invokeMethod(this, &TFrameDriver::FrameEnded); }) {
    // These two are called on the worker too: what they note is shown when the plate is back.
    FSession.Hooks().OnInvalidate = [this] { FPictureChanged = true; };
    FSession.Hooks().OnFrameStage = [this](TFrameStage stage) { FFrameStage = stage; };
    FWake.setSingleShot(true);
    FWake.setTimerType(Qt::PreciseTimer);
    FLongFrameTimer.setInterval(100);
    connect(&FLongFrameTimer, &QTimer::timeout, this, &TFrameDriver::ShowLongFrame);
}

void TFrameDriver::Post(std::function<void(TSession&)> change) {
    FWorker.Post([this, change = std::move(change)] { change(FSession); });
}

TIdleStep TFrameDriver::NextIdleStep() {
    if (FrameOut())
        return TIdleStep::Wait;
    const TIdleStep step = FSession.NextIdleStep();
    // Rounded up, since rounding down would end the sleep before the frame is due: 0.4 ms left
    // gives 1 ms, not 0. A wake-up already set is left to run.
    if (step == TIdleStep::Wait && !FWake.isActive())
        FWake.start(
            static_cast<int>(ceil<milliseconds>(FSession.Pace().TimeToNextFrame()).count()));
    return step;
}

void TFrameDriver::IdleFrame() {
    FSession.Pace().FrameStarted();
    emit FrameAboutToRun();
    StartFrame([](TSession& session) { return session.RunFrame(TFrameKind::Idle); });
}

void TFrameDriver::SingleFrame() {
    emit FrameAboutToRun();
    StartFrame([](TSession& session) { return session.RunFrame(TFrameKind::Step); });
}

void TFrameDriver::StartFrame(std::function<bool(TSession&)> frame) {
    // The steady clock times the busy status; the pace's clock, which SetClock can replace, times
    // what FrameRan reports.
    FFrameStarted = steady_clock::now();
    FFrameStartedPaced = FSession.Pace().Now();
    FFrameStage = TFrameStage::None;
    // Read before the hand-over: from Start on the session is the worker's, and BusyStatus still
    // needs the answer.
    FPausedBeforeFrame = FSession.Paused() ? 1 : 0;
    // An error is raised again on this thread, where the error dialog can show it.
    auto error = std::make_shared<std::exception_ptr>();
    FWorker.Start(
        [this, frame = std::move(frame), error] {
            try {
                FFrameRan = frame(FSession);
            } catch (...) {
                *error = std::current_exception();
            }
        },
        [this, error] { FrameBack(*error); });
    if (WaitForShortFrame())
        FWorker.Finish();
    else
        FLongFrameTimer.start();
}

bool TFrameDriver::WaitForShortFrame() {
    // While this thread waits, the process's processor time is the frame's work.
    const auto processorTime = [] {
        return duration<double>(static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
    };
    const auto workStarted = processorTime();
    const auto waitStarted = steady_clock::now();
    // The limits are checked once per slice. Work of 30 ms that gets a quarter of one processor
    // takes 120 ms by the clock and is still waited for; a frame keeping two processors busy uses
    // up its 40 ms in about 20.
    constexpr milliseconds slice{5};
    while (!FWorker.WaitFor(slice)) {
        if (processorTime() - workStarted >= FrameWaitLimit ||
            steady_clock::now() - waitStarted >= FrameWaitWallLimit)
            return false;
    }
    return true;
}

void TFrameDriver::FrameEnded() {
    // A frame taken back within the wait limit has left its wake-up behind.
    if (FWorker.Done())
        FWorker.Finish();
}

void TFrameDriver::FrameBack(const std::exception_ptr& error) {
    FLongFrameTimer.stop();
    const bool statusShown = FLongFrameShown || FPauseFlipsAfterFrame;
    FLongFrameShown = false;
    FPauseFlipsAfterFrame = false;
    if (statusShown)
        emit BusyStatusChanged();
    emit FrameTakenBack(error);
    // A frame that threw never assigned FFrameRan, so it is still false from the last exchange
    // here, and neither EndFrame nor the two signals follow.
    if (std::exchange(FFrameRan, false)) {
        const double milliseconds =
            duration<double, std::milli>(FSession.Pace().Now() - FFrameStartedPaced).count();
        FSession.EndFrame(milliseconds);
        emit FrameShown();
        emit FrameRan(milliseconds);
    }
}

void TFrameDriver::SetClock(TFramePace::TClock clock) {
    TFramePace& pace = FSession.Pace();
    const std::int32_t framesPerSecond = pace.FramesPerSecond();
    // The new pace starts afresh, so the frame rate is carried over by hand. Change the clock only
    // between frames, as a frame's length is the difference of two readings of it.
    pace = TFramePace(std::move(clock));
    pace.SetFramesPerSecond(framesPerSecond);
}

void TFrameDriver::SetMode(TRunMode mode) {
    if (FSession.Mode() == mode)
        return;
    FSession.SetMode(mode);
    emit ModeChanged();
}

void TFrameDriver::NotePauseClick() {
    if (!FrameOut())
        return;
    FPauseFlipsAfterFrame = !FPauseFlipsAfterFrame;
    emit BusyStatusChanged();
}

void TFrameDriver::ShowLongFrame() {
    if (steady_clock::now() - FFrameStarted < LongFrame)
        return;
    FLongFrameShown = true;
    emit BusyStatusChanged();
}

QString TFrameDriver::BusyStatus() const {
    if (!FrameOut())
        return {};
    QString status;
    if (FLongFrameShown) {
        const double seconds = duration<double>(steady_clock::now() - FFrameStarted).count();
        status = tr("Bild läuft seit %1 s").arg(seconds, 0, 'f', 1);
        // By TFrameStage.
        static const char* const stages[] = {"", QT_TR_NOOP(": Nachbarn"), QT_TR_NOOP(": Bewegung"),
                                             QT_TR_NOOP(": Suche"), QT_TR_NOOP(": Zeichnen")};
        // The stage is used as an index, so the table needs one entry per stage, in the enum's
        // order.
        const char* const stage = stages[static_cast<std::size_t>(FFrameStage.load())];
        if (*stage != '\0')
            status += tr(stage);
    }
    // A click during a frame that started unpaused can give "Bild läuft seit 1.2 s: Suche, Pause
    // nach diesem Bild"; a second click takes the last part away again.
    if (FPauseFlipsAfterFrame) {
        if (!status.isEmpty())
            status += QStringLiteral(", ");
        status +=
            FPausedBeforeFrame == 0 ? tr("Pause nach diesem Bild") : tr("weiter nach diesem Bild");
    }
    return status;
}

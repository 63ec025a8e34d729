#include "qt/FrameDriver.h"

#include "base/BandedPixelBitmap.h"
#include "plate/FrameStep.h"

#include <ctime>
#include <utility>

using namespace std::chrono;

TFrameDriver::TFrameDriver(const std::shared_ptr<TThreadPool>& pool, QObject* parent)
    : QObject(parent), FPlate(PixelBitmaps(pool), pool),
      // The worker only wakes this thread, which then takes the frame back.
      FWorker([this] { QMetaObject::invokeMethod(this, &TFrameDriver::FrameEnded); }) {
    // These three are called on the worker too: what they note is shown when the plate is back.
    FPlate.Hooks.OnInvalidate = [this] { FPictureChanged = true; };
    FPlate.Hooks.OnFrame = [this] { FFrameRan = true; };
    FPlate.Hooks.OnFrameStage = [this](TFrameStage stage) { FFrameStage = stage; };
    FWake.setSingleShot(true);
    FWake.setTimerType(Qt::PreciseTimer);
    FLongFrameTimer.setInterval(100);
    connect(&FLongFrameTimer, &QTimer::timeout, this, &TFrameDriver::ShowLongFrame);
}

void TFrameDriver::Post(std::function<void(TPlate&)> change) {
    FWorker.Post([this, change = std::move(change)] { change(FPlate); });
}

TIdleStep TFrameDriver::NextIdleStep() {
    if (FrameOut())
        return TIdleStep::Wait;
    if (FPlate.Paused != 0)
        return TIdleStep::Paused;
    const nanoseconds wait = FPace.TimeToNextFrame();
    if (wait > nanoseconds(0)) {
        if (!FWake.isActive())
            FWake.start(static_cast<int>(ceil<milliseconds>(wait).count()));
        return TIdleStep::Wait;
    }
    return TIdleStep::Frame;
}

void TFrameDriver::IdleFrame() {
    FPace.FrameStarted();
    emit FrameAboutToRun();
    StartFrame([](TPlate& plate) {
        bool done = false;
        plate.ApplicationEvents1Idle(done);
    });
}

void TFrameDriver::SingleFrame() {
    emit FrameAboutToRun();
    StartFrame(RunFrameAsIdle);
}

void TFrameDriver::StartFrame(std::function<void(TPlate&)> frame) {
    FFrameStarted = steady_clock::now();
    FFrameStartedPaced = FPace.Now();
    FFrameStage = TFrameStage::None;
    FPausedBeforeFrame = FPlate.Paused;
    // An error is raised again on this thread, where the error dialog can show it.
    auto error = std::make_shared<std::exception_ptr>();
    FWorker.Start(
        [this, frame = std::move(frame), error] {
            try {
                frame(FPlate);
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
    if (std::exchange(FFrameRan, false)) {
        emit FrameShown();
        emit FrameRan(duration<double, std::milli>(FPace.Now() - FFrameStartedPaced).count());
    }
}

void TFrameDriver::SetClock(TFramePace::TClock clock) {
    const std::int32_t framesPerSecond = FPace.FramesPerSecond();
    FPace = TFramePace(std::move(clock));
    FPace.SetFramesPerSecond(framesPerSecond);
}

void TFrameDriver::SetMode(TRunMode mode) {
    if (std::exchange(FMode, mode) != mode)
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
        const char* const stage = stages[static_cast<std::size_t>(FFrameStage.load())];
        if (*stage != '\0')
            status += tr(stage);
    }
    if (FPauseFlipsAfterFrame) {
        if (!status.isEmpty())
            status += QStringLiteral(", ");
        status +=
            FPausedBeforeFrame == 0 ? tr("Pause nach diesem Bild") : tr("weiter nach diesem Bild");
    }
    return status;
}

#pragma once
#include "plate/FrameComparison.h"
#include "plate/FrameFigures.h"
#include "plate/FrameStep.h"
#include "runner/FrameRecorder.h"
#include "runner/Script.h"
#include "session/ActionLog.h"
#include "session/FramePace.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What a front-end is doing besides showing the plate.
enum class TRunMode {
    // Frames run when the idle handler finds one due; the plate takes the mouse.
    Running,
    // A search is followed: the plate's mouse belongs to it, and the next frame ends it.
    Following,
};

// What the idle handler is to do now.
enum class TIdleStep {
    // Nothing until the pace's next frame is due.
    Wait,
    // The plate is paused: its idle handler only says so.
    Paused,
    // Run the idle frame.
    Frame,
};

// What a front-end shows beside the picture, as the last handler or frame left it.
struct TPlateView {
    TLabelState NodeCount;
    TLabelState Path;
    std::array<TLabelState, SliderCount> SliderLabels;
    std::array<std::int32_t, SliderCount> SliderPositions{};
    TColor WindowColor = clBlack;
    bool Paused = false;
    std::int64_t Frame = 0;
    // The trail strength in percent; not one of the window's sliders.
    std::int32_t TrailStrength = 0;
};

// What a file command says: nothing when it worked, else a lead (German, translated in the
// context "TFileCommands") and the reason, which names the file.
struct TFileAnswer {
    const char* Lead = nullptr;
    std::string Reason;

    bool Failed() const { return Lead != nullptr; }
    // The lead, a blank line and the reason, as the dialogs show it.
    std::string Text() const { return Failed() ? Lead + ("\n\n" + Reason) : std::string(); }
};

// The leads of a file's messages.
extern const char* const OpenFailedLead;
extern const char* const SaveFailedLead;

// The one way a front-end reaches the plate: it owns the plate, takes input as the runner's
// commands (each written to the action log, so that the session is a runner script), runs the
// frames at the pace, replaces the plate (new, open), records the frames and keeps what the last
// frame showed. Front-ends only draw and forward input. It runs on one thread at a time: a
// front-end that runs frames on a worker hands it the whole session (RunFrame), and ends the
// frame on its own thread (EndFrame).
class TSession {
  public:
    using TWatcher = std::function<void(const TSession& session)>;
    using TWatchId = std::uint64_t;

    // A fresh plate on the bitmaps of makeBitmap whose generator starts at seed; its frames run
    // on the threads of pool, none meaning the caller's.
    TSession(const TBitmapFactory& makeBitmap, std::shared_ptr<TThreadPool> pool,
             std::uint32_t seed = 0);
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // A control's command (create, move, release, attract-repel, pause, delete, slider, and the
    // Explorer's trails) through its handler, logged. Returns what the handler raised, in the
    // core's German, empty when it went well. A slider or the trail strength moved to where it
    // stands or out of its range changes nothing.
    std::string Input(const TScenarioCommand& input);
    // The first half of a single step: pauses through the Pause handler while running.
    std::string PauseForStep();

    // Asks the plate and the pace; a front-end that runs a due frame tells the pace first.
    TIdleStep NextIdleStep() const;
    // The plate's part of a frame, on whichever thread holds the session; whether a frame ran.
    bool RunFrame(TFrameKind kind);
    // After a frame ran, on the front-end's thread: records it, keeps its snapshots (with the
    // milliseconds the front-end saw it take) and tells the watchers.
    void EndFrame(double milliseconds);
    // RunFrame and EndFrame, for a front-end that runs frames on its own thread; the frame's
    // time is taken on the pace's clock.
    bool IdleFrame();
    // "Pause, then one frame".
    std::string SingleStep();

    // The generator's start, now and for every new plate; the action log starts again, so only
    // before the first input or frame.
    void SetSeed(std::uint32_t seed);
    // "Neu": a fresh plate with the seed set; the action log starts again.
    void NewPlate();
    // Loads a plate file in place of the plate; a file that cannot be read changes nothing.
    TFileAnswer Open(const std::string& path);
    TFileAnswer Save(const std::string& path);
    // Stops a video under way, then starts one at scale whose first frame is the picture shown.
    TRecordFaults StartVideo(const std::string& path, std::int32_t scale) {
        return FRecorder.StartVideo(FPlate, path, scale);
    }
    TFrameRecorder& Recorder() { return FRecorder; }
    const TFrameRecorder& Recorder() const { return FRecorder; }
    // The faults of recorded files since the last call, from the frames that ended.
    TRecordFaults TakeFrameFaults() { return std::exchange(FFrameFaults, {}); }

    TRunMode Mode() const { return FMode; }
    void SetMode(TRunMode mode) { FMode = mode; }
    bool Paused() const { return FPlate.Paused != 0; }
    TFramePace& Pace() { return FPace; }
    const TFramePace& Pace() const { return FPace; }

    // Watchers are called at the end of every frame that ran, in the order they came.
    TWatchId Watch(TWatcher watcher);
    void Unwatch(TWatchId id);
    // What watches the frame as it runs: its picture changing and its steps, on the frame's
    // thread.
    TPlateHooks& Hooks() { return FPlate.Hooks; }
    // Searches record their events into trace while one is set; nullptr stops that.
    void SetSearchTrace(TSearchTrace* trace) { FPlate.SetSearchTrace(trace); }
    // While on, the search of every frame that ends is compared with the others. Turning it on
    // compares the shown frame at once for Comparison(), not for ComparisonRows().
    void SetComparing(bool on);
    bool Comparing() const { return FComparing; }
    // The shown frame's comparison, for display: of the last frame that ended while comparing,
    // or of the shown one when comparing was turned on after it.
    const TFrameComparison& Comparison() const { return FComparison; }

    TPlateView View() const;
    // The plate image's picture; reading its pixels changes nothing.
    TBitmap& Picture() const { return *FPlate.Pictures.ImagePicture; }
    // For what draws the plate's search and nodes; read-only.
    const TPlate& Plate() const { return FPlate; }
    // The figures of the last frame that ran and the milliseconds it took; as left by the last
    // frame, also after a new or opened plate.
    const TFrameFigures& Figures() const { return FFigures; }
    double FrameMilliseconds() const { return FFrameMilliseconds; }
    // The csv row of the last frame that ran, empty before one or after a new or opened plate.
    const std::string& FiguresRow() const { return FFiguresRow; }
    // The compare rows of the last frame that ran a search while comparing; empty likewise.
    const std::string& ComparisonRows() const { return FComparisonRows; }
    std::string Actions() const { return FLog.Script(); }

  private:
    // RunFrame and EndFrame, timed on the pace's clock.
    bool TimedFrame(TFrameKind kind);
    void ForgetFrames();

    TPlate FPlate;
    std::uint32_t FSeed;
    TBitmapFactory FMakeBitmap;
    TActionLog FLog;
    TFramePace FPace;
    TRunMode FMode = TRunMode::Running;
    TFrameRecorder FRecorder;
    TRecordFaults FFrameFaults;
    std::vector<std::pair<TWatchId, TWatcher>> FWatchers;
    TWatchId FNextWatchId = 1;
    bool FComparing = false;
    // Kept across frames, so that comparing reuses its storage.
    TFrameComparison FComparison;
    TFrameFigures FFigures;
    double FFrameMilliseconds = 0.0;
    std::string FFiguresRow;
    std::string FComparisonRows;
};

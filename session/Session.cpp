/*
 * Drives the plate for a front-end and logs what it did. Input filters a control's command, logs
 * it and hands it to the plate's handler. A frame goes through RunFrame, which steps the plate and
 * logs, and then through EndFrame, which takes figures, comparison rows and recording from the
 * finished plate before the watchers are told. New and opened plates go into the same FPlate
 * object, and the last frame's rows are dropped.
 */
#include "session/Session.h"

#include "base/IntConv.h"
#include "plate/FrameFigures.h"
#include "plate/FrameStep.h"
#include "plate/PlateFile.h"
#include "runner/Commands.h"
#include "runner/ScriptPlayer.h"
#include "session/Texts.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// The kinds Input lets through; for the others it returns an empty answer and logs nothing.
bool IsControl(TCommandKind kind) {
    switch (kind) {
    case TCommandKind::Create:
    case TCommandKind::Move:
    case TCommandKind::Release:
    case TCommandKind::AttractRepel:
    case TCommandKind::Pause:
    case TCommandKind::Delete:
    case TCommandKind::Slider:
    case TCommandKind::Trails:
        return true;
    default:
        return false;
    }
}

} // namespace

const char* const OpenFailedLead = SESSION_TEXT(
    "TFileCommands", "Die Fläche konnte nicht geöffnet werden; die laufende bleibt, wie sie war.");
const char* const SaveFailedLead =
    SESSION_TEXT("TFileCommands", "Die Fläche konnte nicht gespeichert werden.");

TSession::TSession(const TBitmapFactory& makeBitmap, std::shared_ptr<TThreadPool> pool,
                   std::uint32_t seed)
    : FPlate(makeBitmap, std::move(pool)), FSeed(seed), FMakeBitmap(makeBitmap) {
    FPlate.Rng.RandSeed = seed;
    FLog.Restart(seed);
}

std::string TSession::Input(const TScenarioCommand& input) {
    if (!IsControl(input.Kind))
        return {};
    // Dropped before the log, so a slider dragged without a new position adds no line. Min and Max
    // themselves are allowed.
    if (input.Kind == TCommandKind::Slider) {
        const TScrollBarState& state = FPlate.Slider(input.Slider);
        if (input.Count < state.Min || input.Count > state.Max || input.Count == state.Position)
            return {};
    }
    if (input.Kind == TCommandKind::Trails &&
        (input.Count < 0 || input.Count > TTrailCosts::MaxStrength ||
         input.Count == FPlate.TrailStrength))
        return {};
    // Logged even when the handler raises: the runner plays the line and reports the same.
    FLog.Add(input);
    try {
        ApplyControlCommand(FPlate, input);
    } catch (const EConvertError& e) {
        return e.what();
    }
    return {};
}

std::string TSession::PauseForStep() {
    return Paused() ? std::string() : Input(PauseInput());
}

// Paused is asked before the pace, so a due frame is not offered on a paused plate. At 0 frames
// per second the time left is 0, and the answer is Frame.
TIdleStep TSession::NextIdleStep() const {
    if (Paused())
        return TIdleStep::Paused;
    return FPace.TimeToNextFrame().count() > 0 ? TIdleStep::Wait : TIdleStep::Frame;
}

bool TSession::RunFrame(TFrameKind kind) {
    if (kind == TFrameKind::Idle) {
        if (!RunIdleFrame(FPlate))
            return false;
        // Logged once the frame has run, unlike a step, since a call that ran nothing must leave
        // no trace in the log.
        FLog.IdleFrame();
        return true;
    }
    FLog.Add(CountCommand(TCommandKind::Step, 1));
    return RunIdleFrame(FPlate, TFrameKind::Step);
}

void TSession::EndFrame(double milliseconds) {
    FFigures = FrameFiguresOf(FPlate);
    FFrameMilliseconds = milliseconds;
    FFiguresRow = FiguresCsvRow(FFigures);
    // When Compare returns false, the rows of an earlier frame stay.
    if (FComparing && FComparison.Compare(FPlate))
        FComparisonRows = CompareCsvRows(FComparison);
    const TRecordFaults faults = FRecorder.AfterFrame(FPlate);
    // Appended, since several frames may end before TakeFrameFaults empties the list.
    FFrameFaults.insert(FFrameFaults.end(), faults.begin(), faults.end());
    // A copy: a watcher may add or remove watchers, which then count from the next frame.
    const auto watchers = FWatchers;
    // Told last, so that a watcher reads this frame's figures and rows from the session.
    for (const auto& [id, watcher] : watchers)
        watcher(*this);
}

bool TSession::TimedFrame(TFrameKind kind) {
    const auto started = FPace.Now();
    if (!RunFrame(kind))
        return false;
    // The argument is computed before EndFrame starts, so the time leaves out figures, recording
    // and watchers.
    EndFrame(std::chrono::duration<double, std::milli>(FPace.Now() - started).count());
    return true;
}

bool TSession::IdleFrame() {
    return TimedFrame(TFrameKind::Idle);
}

std::string TSession::SingleStep() {
    std::string error = PauseForStep();
    if (!error.empty())
        return error;
    TimedFrame(TFrameKind::Step);
    return {};
}

void TSession::SetComparing(bool on) {
    if (on && !FComparing)
        FComparison.Compare(FPlate);
    FComparing = on;
}

void TSession::SetSeed(std::uint32_t seed) {
    FSeed = seed;
    FPlate.Rng.RandSeed = seed;
    FLog.Restart(seed);
}

// The fresh state moves into the existing FPlate, so references handed out by Plate() still refer
// to the session's plate. The seed comes from FSeed, which keeps the start value.
void TSession::NewPlate() {
    TPlate fresh(FMakeBitmap, FPlate.Pool());
    fresh.Rng.RandSeed = FSeed;
    FPlate.ReplaceState(std::move(fresh));
    FLog.Restart(FSeed);
    ForgetFrames();
}

TFileAnswer TSession::Open(const std::string& path) {
    try {
        LoadPlateFile(FPlate, path);
    } catch (const EPlateFileError& e) {
        return {OpenFailedLead, e.what()};
    }
    // Logged only after the load worked, and added to the running log, where NewPlate starts it
    // again.
    FLog.Add(TextCommand(TCommandKind::Load, path));
    ForgetFrames();
    return {};
}

TFileAnswer TSession::Save(const std::string& path) {
    try {
        SavePlateFile(FPlate, path);
    } catch (const EPlateFileError& e) {
        return {SaveFailedLead, e.what()};
    }
    return {};
}

void TSession::ForgetFrames() {
    FFiguresRow.clear();
    FComparisonRows.clear();
}

// Ids count up and are not handed out again after Unwatch.
TSession::TWatchId TSession::Watch(TWatcher watcher) {
    FWatchers.emplace_back(FNextWatchId, std::move(watcher));
    return FNextWatchId++;
}

void TSession::Unwatch(TWatchId id) {
    std::erase_if(FWatchers, [id](const auto& entry) { return entry.first == id; });
}

TPlateView TSession::View() const {
    TPlateView view;
    view.NodeCount = FPlate.Lbl_AnzKn;
    view.Path = FPlate.Lbl_Pfad;
    // The cast needs TSlider's values to run from 0 to SliderCount - 1.
    for (std::size_t i = 0; i < SliderCount; ++i) {
        const auto slider = static_cast<TSlider>(i);
        view.SliderLabels[i] = FPlate.SliderLabel(slider);
        view.SliderPositions[i] = FPlate.Slider(slider).Position;
    }
    view.WindowColor = FPlate.WindowColor;
    view.Paused = Paused();
    view.Frame = FPlate.FrameCount;
    view.TrailStrength = FPlate.TrailStrength;
    return view;
}

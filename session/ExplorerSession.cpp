/*
 * Ties the Explorer's switches, its followed search and its figures to the session's frames.
 * Commands change a flag and call Update, which passes the resulting tracing and comparing state
 * on to the session. Each ended frame comes back through FrameEnded, which closes the replay,
 * notes the new trace and feeds the figures and the comparison table.
 */
#include "session/ExplorerSession.h"

#include <chrono>

TExplorerSession::TExplorerSession(TSession& session) : FSession(session) {
    FSession.Watch([this](const TSession& ended) { FrameEnded(ended); });
}

void TExplorerSession::Show(bool on) {
    FShown = on;
    Update();
}

void TExplorerSession::SetCompare(bool on) {
    FCompare = on;
    // Switching the comparison off leaves the Explorer shown or hidden as it was.
    FShown = FShown || on;
    Update();
}

const TFrameComparison* TExplorerSession::ShownComparison() const {
    return Comparing() && FSession.Comparison().HasRows() ? &FSession.Comparison() : nullptr;
}

std::string TExplorerSession::Follow(const TFrontEnd& frontEnd) {
    FNoSearch = false;
    FShown = true;
    Update();
    if (FFollow.Following())
        return {};
    if (!FSession.Paused()) {
        std::string error = frontEnd.Pause();
        if (!error.empty())
            return error;
    }
    // A frame already traced can be followed without running another one.
    if (FFollow.HasTraceOf(FSession.Plate())) {
        Enter();
        return {};
    }
    FSession.SetSearchTrace(FFollow.SetTracing(true));
    // Enter has to wait for the frame's end, because FrameEnded must first note the trace that it
    // checks for.
    return frontEnd.Step([this] { Enter(); });
}

void TExplorerSession::Enter() {
    FNoSearch = !FFollow.Enter(FSession.Plate());
    if (FFollow.Following())
        FSession.SetMode(TRunMode::Following);
    Update();
}

void TExplorerSession::Leave() {
    // FrameEnded calls this after every frame, so without the early return each one would set the
    // mode to Running.
    if (!FFollow.Following())
        return;
    FFollow.Leave();
    FSession.SetMode(TRunMode::Running);
    Update();
}

void TExplorerSession::PlateChanged() {
    if (FFollow.Following() && !FFollow.HasTraceOf(FSession.Plate()))
        Leave();
}

void TExplorerSession::Select(std::int32_t x, std::int32_t y) {
    // A point near no node gives -1 and so clears the selection.
    FFollow.Select(NodeAt(FSession.Plate(), x, y));
}

TExplorerText TExplorerSession::ModeText() const {
    return FNoSearch ? TExplorerFollow::NoSearchText() : FFollow.ModeText();
}

std::vector<TOverlayLayer> TExplorerSession::Overlay(const TPlate& plate) const {
    return ExplorerOverlay(plate, FFollow.Replay(), FOverlay, ShownComparison(), Chosen());
}

void TExplorerSession::Update() {
    // With tracing off this hands the session nullptr, so the trace is detached.
    FSession.SetSearchTrace(FFollow.SetTracing(FShown || FFollow.Following()));
    FSession.SetComparing(Comparing());
    // Switched on, the comparison shows the frame on the plate at once.
    if (Comparing())
        FComparison.Show(FSession.Comparison());
}

void TExplorerSession::FrameEnded(const TSession& session) {
    // A frame ends the search followed; its trace, when recorded, is the one to follow next.
    Leave();
    FNoSearch = false;
    FFollow.FrameRan(session.Plate());
    if (FShown) {
        const auto now = session.Pace().Now().time_since_epoch();
        FFigures.AddFrame(session.Figures(), session.FrameMilliseconds(),
                          std::chrono::duration<double, std::milli>(now).count());
    }
    if (Comparing())
        FComparison.Show(session.Comparison());
}

#pragma once
#include "session/ExplorerComparison.h"
#include "session/ExplorerFigures.h"
#include "session/ExplorerFollow.h"
#include "session/ExplorerSearchView.h"
#include "session/ExplorerText.h"
#include "session/Session.h"

#include <functional>
#include <string>
#include <vector>

// The Explorer on a session, as every front-end has it: whether it is shown, the overlay, the
// comparison and its chosen row, the followed search and the live figures, with the rules that
// tie them to the frames. A front-end draws what this holds and forwards its commands here; it
// calls this only while it holds the session (no frame out). It watches the session's frames
// for as long as the session lives, so it must not go before the session runs its last frame.
class TExplorerSession {
  public:
    // What only the front-end can do, because its controls show it or it runs the frames.
    struct TFrontEnd {
        // Pauses the running plate through the front-end's Pause; returns what it raised.
        std::function<std::string()> Pause;
        // Runs one single step and calls then once its frame has ended (at once, or later by
        // a front-end that runs frames on a worker); returns what it raised, then not called.
        std::function<std::string(const std::function<void()>& then)> Step;
    };

    explicit TExplorerSession(TSession& session);
    TExplorerSession(const TExplorerSession&) = delete;
    TExplorerSession& operator=(const TExplorerSession&) = delete;

    void Show(bool on);
    bool Shown() const { return FShown; }
    void SetOverlay(bool on) { FOverlay = on; }
    bool Overlay() const { return FOverlay; }
    // The comparison's table; switched on, it shows the Explorer too, where its rows are read.
    void SetCompare(bool on);
    bool CompareOn() const { return FCompare; }
    // The searches are compared only while their table is on and the Explorer shown.
    bool Comparing() const { return FCompare && FShown; }
    // The comparison shown in the table: of the last frame that ended while comparing, or of
    // the shown one when comparing was switched on after it.
    const TExplorerComparison& ComparisonTable() const { return FComparison; }
    // What the overlay draws of the comparison: nullptr while not comparing or before rows.
    const TFrameComparison* ShownComparison() const;
    // The row the overlay draws, -1 for none.
    void Choose(int row) { FChosen = row; }
    int Chosen() const { return Comparing() ? FChosen : -1; }

    // "Suche verfolgen": pauses, makes sure the shown frame's search was traced (by one single
    // step if not) and follows it from its end, with the Explorer shown. Returns what the pause
    // or the step raised. Whether it follows is known once the step's frame has ended.
    std::string Follow(const TFrontEnd& frontEnd);
    // Ends following; nothing while not following.
    void Leave();
    // The plate changed besides a frame (nodes created or deleted, a new or opened plate): the
    // followed search, which no longer belongs to the shown frame, ends.
    void PlateChanged();
    bool Following() const { return FFollow.Following(); }
    // Stepping and play of the followed search; the front-end runs the play's clock.
    TExplorerFollow& Followed() { return FFollow; }
    const TExplorerFollow& Followed() const { return FFollow; }
    // Selects the node at a point on the plate.
    void Select(std::int32_t x, std::int32_t y);
    // The mode line, or the note that following found no search in the frame.
    TExplorerText ModeText() const;
    bool NoSearch() const { return FNoSearch; }

    // The frames' figures, fed at the end of each frame that ran while the Explorer was shown.
    const TExplorerFigures& Figures() const { return FFigures; }

    // The overlay's layers on the shown frame.
    std::vector<TOverlayLayer> Overlay(const TPlate& plate) const;

  private:
    void FrameEnded(const TSession& session);
    // Searches are traced while the Explorer is shown or a search followed; the comparison runs
    // while it is on.
    void Update();
    void Enter();

    TSession& FSession;
    TExplorerFigures FFigures;
    TExplorerFollow FFollow;
    TExplorerComparison FComparison;
    bool FShown = false;
    bool FOverlay = false;
    bool FCompare = false;
    bool FNoSearch = false;
    int FChosen = -1;
};

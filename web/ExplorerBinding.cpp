// The Explorer's functions for the page's script: the figures and their chart, the overlay's
// layers, the comparison and the followed search, from the session's models. Texts go out
// untranslated as {"c": context, "s": German source, "a": [arguments]} (a plain string when
// shown as it is), so that the page translates them with the window's translation file.
#include "plate/FrameFigures.h"
#include "session/ExplorerComparison.h"
#include "session/ExplorerFigures.h"
#include "session/ExplorerFollow.h"
#include "session/ExplorerSearchView.h"
#include "web/Json.h"
#include "web/LiveSession.h"

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string TextJson(const TExplorerText& text) {
    if (text.Context.empty() && text.Args.empty())
        return Quoted(text.Source);
    std::string json = "{\"c\":" + Quoted(text.Context) + ",\"s\":" + Quoted(text.Source);
    if (!text.Args.empty())
        json += ",\"a\":" + ListJson(text.Args, TextJson);
    return json + "}";
}

const char* ShapeName(TMarkShape shape) {
    switch (shape) {
    case TMarkShape::Line:
        return "\"line\"";
    case TMarkShape::Square:
        return "\"square\"";
    case TMarkShape::Ring:
        break;
    }
    return "\"ring\"";
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

// The open list of a followed search, front first, as [place, node, f, g, h] rows.
std::string OpenListJson(const std::vector<TExplorerFollow::TOpenEntry>& open) {
    return ListJson(open, [](const TExplorerFollow::TOpenEntry& e) {
        return "[" + std::to_string(e.Place) + "," + std::to_string(e.Node) + "," +
               std::to_string(e.F) + "," + std::to_string(e.G) + "," + std::to_string(e.H) + "]";
    });
}

// The page's Explorer on the session: it watches the frames, keeps the models fed and answers
// what the panel and the overlay show.
class TPageExplorer {
  public:
    explicit TPageExplorer(TSession& session) : FSession(session) {
        FWatch = FSession.Watch([this](const TPlate& plate) { FrameEnded(plate); });
        FSession.Hooks().OnFrameStage = [this](TFrameStage stage) {
            if (stage == TFrameStage::Neighbours)
                FFrameStart = emscripten_get_now();
        };
    }
    ~TPageExplorer() {
        FSession.Unwatch(FWatch);
        FSession.Hooks().OnFrameStage = nullptr;
    }
    TPageExplorer(const TPageExplorer&) = delete;
    TPageExplorer& operator=(const TPageExplorer&) = delete;

    void Show(bool on) {
        FShown = on;
        Update();
    }
    void SetOverlay(bool on) { FOverlay = on; }
    // Comparing, as following, shows the Explorer: its table and open list are where they are
    // read.
    void SetCompare(bool on) {
        FCompare = on;
        FShown = FShown || on;
        Update();
    }

    // "Suche verfolgen": pauses, makes sure the shown frame's search was traced (by one single
    // step if not) and follows it from its end, with the Explorer shown. Returns an error text.
    std::string Follow(TLiveSession& live) {
        FNoSearch = false;
        FShown = true;
        if (FFollow.Following())
            return {};
        std::string error = FSession.PauseForStep();
        if (!error.empty())
            return error;
        if (!FFollow.HasTraceOf(FSession.Plate())) {
            FFollow.SetTracing(Plate(), true);
            error = live.SingleStep();
            if (!error.empty())
                return error;
        }
        FNoSearch = !FFollow.Enter(FSession.Plate());
        Update();
        return {};
    }
    void Leave() {
        FFollow.Leave();
        Update();
    }
    TExplorerFollow& Followed() { return FFollow; }
    void Select(std::int32_t x, std::int32_t y) { FFollow.Select(NodeAt(FSession.Plate(), x, y)); }
    void Choose(int row) { FChosen = row; }

    std::string Json(TLanguage language) {
        CheckFollow();
        std::string json =
            "{\"shown\":" + Bool(FShown) + ",\"overlay\":" + Bool(FOverlay) +
            ",\"comparing\":" + Bool(Comparing()) + ",\"following\":" + Bool(FFollow.Following()) +
            ",\"playing\":" + Bool(FFollow.Playing()) + ",\"mode\":" +
            TextJson(FNoSearch ? TExplorerFollow::NoSearchText() : FFollow.ModeText());
        json += ",\"figures\":[";
        for (int row = 0; row < TExplorerFigures::RowCount; ++row) {
            const auto r = static_cast<TExplorerFigures::TRow>(row);
            json += (row == 0 ? "[" : ",[") + TextJson(TExplorerFigures::RowName(r)) + "," +
                    TextJson(FFigures.Value(r)) + "]";
        }
        json += "],\"chart\":{\"axis\":" + TextJson(TExplorerFigures::FrameAxisName()) +
                ",\"series\":[";
        std::string ranges = "[" + RangeJson(FFigures.FrameRange());
        for (int s = 0; s < TExplorerFigures::SeriesCount; ++s) {
            const auto series = static_cast<TExplorerFigures::TSeries>(s);
            json += (s == 0 ? "" : ",") + TextJson(TExplorerFigures::SeriesName(series));
            ranges += "," + RangeJson(FFigures.SeriesRange(series));
        }
        json += "],\"ranges\":" + ranges + "]}";
        json += ",\"legend\":" + ListJson(OverlayParts, [](TOverlayPart part) {
                    const TOverlayMark& mark = OverlayMark(part);
                    return "{\"name\":" + TextJson(mark.Name) +
                           ",\"color\":" + std::to_string(mark.Color) +
                           ",\"shape\":" + ShapeName(mark.Shape) + "}";
                });
        json += ",\"comparison\":" + ComparisonJson(language) + ",\"follow\":" + FollowJson();
        return json + "}";
    }

    std::string OverlayJson() const {
        const std::vector<TOverlayLayer> layers = ExplorerOverlay(
            FSession.Plate(), FFollow.Replay(), FOverlay,
            Comparing() && FComparison.HasRows() ? FShownComparison : nullptr, FChosen);
        return ListJson(layers, [](const TOverlayLayer& layer) {
            std::string at = "[";
            for (const TPlatePoint& p : layer.At)
                at += (at.size() > 1 ? "," : "") + std::to_string(p.X) + "," + std::to_string(p.Y);
            return "{\"color\":" + std::to_string(layer.Color) +
                   ",\"shape\":" + ShapeName(layer.Shape) + ",\"at\":" + at + "]}";
        });
    }

    std::string NodeJson(std::int32_t x, std::int32_t y) const {
        const TPlate& plate = FSession.Plate();
        return ListJson(NodeLines(plate, NodeAt(plate, x, y), FFollow.Replay()), TextJson);
    }

    // The chart's points as columns: frames, then each series; ChartSize() values each.
    const double* Chart() {
        const auto& points = FFigures.Chart();
        const std::size_t n = points.size();
        FChart.assign(n * (1 + TExplorerFigures::SeriesCount), 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            FChart[i] = static_cast<double>(points[i].Frame);
            for (std::size_t s = 0; s < TExplorerFigures::SeriesCount; ++s)
                FChart[(s + 1) * n + i] = points[i].Values[s];
        }
        return FChart.data();
    }
    std::size_t ChartSize() const { return FFigures.Chart().size(); }

  private:
    TPlate& Plate() {
        TPlate* plate = nullptr;
        FSession.ChangePlate([&plate](TPlate& p) { plate = &p; });
        return *plate;
    }
    bool Comparing() const { return FCompare && FShown; }
    // Searches are traced while the Explorer is shown or a search followed; the comparison runs
    // while its table is on and the Explorer shown.
    void Update() {
        FFollow.SetTracing(Plate(), FShown || FFollow.Following());
        const bool was = FSession.Comparing();
        FSession.SetComparing(Comparing());
        // Switched on, the comparison shows the frame on the plate at once.
        if (Comparing() && !was && FNow.Compare(FSession.Plate())) {
            FComparison.Show(FNow);
            FShownComparison = &FNow;
        }
    }
    // A followed search ends when its frame is no longer the one shown: nodes were created or
    // deleted, a plate came new or from a file.
    void CheckFollow() {
        if (FFollow.Following() && !FFollow.HasTraceOf(FSession.Plate()))
            Leave();
    }
    // A frame ends the search followed, as in the window; its trace, when recorded, is the
    // one to follow next.
    void FrameEnded(const TPlate& plate) {
        FFollow.Leave();
        FNoSearch = false;
        FFollow.FrameRan(plate);
        if (FShown)
            FFigures.AddFrame(FrameFiguresOf(plate), emscripten_get_now() - FFrameStart,
                              emscripten_get_now());
        if (Comparing()) {
            FComparison.Show(FSession.Comparison());
            FShownComparison = &FSession.Comparison();
        }
    }

    static std::string RangeJson(const TExplorerFigures::TRange& range) {
        return "[" + std::to_string(range.Min) + "," + std::to_string(range.Max) + "]";
    }
    std::string ComparisonJson(TLanguage language) const {
        std::string columns = "[";
        for (int c = 0; c < TExplorerComparison::ColumnCount; ++c)
            columns += (c == 0 ? "" : ",") + TextJson(TExplorerComparison::ColumnName(
                                                 static_cast<TExplorerComparison::TColumn>(c)));
        std::string rows = "[";
        for (std::size_t row = 0; row < TExplorerComparison::RowCount; ++row) {
            std::string cells = "[";
            for (int c = 0; c < TExplorerComparison::ColumnCount; ++c)
                cells += (c == 0 ? "" : ",") +
                         TextJson(FComparison.Cell(
                             row, static_cast<TExplorerComparison::TColumn>(c), language));
            const auto color = TExplorerComparison::RowColor(row);
            rows += (row == 0 ? "" : ",") + std::string("{\"cells\":") + cells +
                    "],\"color\":" + (color ? std::to_string(*color) : "null") + "}";
        }
        return "{\"columns\":" + columns + "],\"rows\":" + rows +
               "],\"chosen\":" + std::to_string(FChosen) + "}";
    }
    std::string FollowJson() const {
        std::string columns = "[";
        for (int c = 0; c < TExplorerFollow::OpenColumnCount; ++c)
            columns += (c == 0 ? "" : ",") + TextJson(TExplorerFollow::OpenColumnName(
                                                 static_cast<TExplorerFollow::TOpenColumn>(c)));
        const TSearchReplay* replay = FFollow.Replay();
        return "{\"columns\":" + columns + "],\"step\":" + TextJson(FFollow.StepText()) +
               ",\"stepIndex\":" + std::to_string(replay ? replay->Step() : 0) +
               ",\"steps\":" + std::to_string(replay ? replay->Steps() : 0) +
               ",\"selected\":" + std::to_string(FFollow.SelectedEntry()) +
               ",\"playInterval\":" + std::to_string(FFollow.PlayIntervalMilliseconds()) +
               ",\"open\":" + OpenListJson(FFollow.OpenList()) + "}";
    }

    TSession& FSession;
    TSession::TWatchId FWatch = 0;
    TExplorerFigures FFigures;
    TExplorerFollow FFollow;
    TExplorerComparison FComparison;
    // The frame on the plate compared when the comparison is switched on between frames.
    TFrameComparison FNow;
    const TFrameComparison* FShownComparison = &FNow;
    std::vector<double> FChart;
    double FFrameStart = 0.0;
    bool FShown = false;
    bool FOverlay = false;
    bool FCompare = false;
    bool FNoSearch = false;
    int FChosen = -1;
};

std::unique_ptr<TPageExplorer> Explorer;
std::string Answer;

const char* Give(std::string text) {
    Answer = std::move(text);
    return Answer.c_str();
}

TPageExplorer& PageExplorer() {
    if (!Explorer)
        Explorer = std::make_unique<TPageExplorer>(LiveSession().Session());
    return *Explorer;
}

} // namespace

extern "C" {

// Everything the panel shows, in language (0 German, 1 English) where a text is formatted.
EMSCRIPTEN_KEEPALIVE const char* ag_explorer(int language) {
    return Give(PageExplorer().Json(language == 1 ? TLanguage::English : TLanguage::German));
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_overlay() {
    return Give(PageExplorer().OverlayJson());
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_node(int x, int y) {
    return Give(PageExplorer().NodeJson(x, y));
}

EMSCRIPTEN_KEEPALIVE const double* ag_explorer_chart() {
    return PageExplorer().Chart();
}

EMSCRIPTEN_KEEPALIVE int ag_explorer_chart_size() {
    return static_cast<int>(PageExplorer().ChartSize());
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_show(int on) {
    PageExplorer().Show(on != 0);
    return Give("");
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_overlay_on(int on) {
    PageExplorer().SetOverlay(on != 0);
    return Give("");
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_compare(int on) {
    PageExplorer().SetCompare(on != 0);
    return Give("");
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_follow(int on) {
    if (on == 0) {
        PageExplorer().Leave();
        return Give("");
    }
    return Give(PageExplorer().Follow(LiveSession()));
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_step(int delta) {
    TExplorerFollow& follow = PageExplorer().Followed();
    if (delta < 0)
        follow.Back();
    else
        follow.Forward();
    return Give("");
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_play() {
    PageExplorer().Followed().TogglePlay();
    return Give("");
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_play_step() {
    PageExplorer().Followed().PlayStep();
    return Give("");
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_select(int x, int y) {
    PageExplorer().Select(x, y);
    return Give("");
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_choose(int row) {
    PageExplorer().Choose(row);
    return Give("");
}

} // extern "C"

// The Explorer's functions for the page's script: the figures and their chart, the overlay's
// layers, the comparison and the followed search, from the session's models. Texts go out
// untranslated as {"c": context, "s": German source, "a": [arguments]} (a plain string when
// shown as it is), so that the page translates them with the window's translation file.
#include "session/ExplorerSession.h"
#include "web/Json.h"
#include "web/LiveSession.h"

#include <emscripten.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Only a text with neither context nor arguments goes out as a bare string; with either it becomes
// an object, so "c" can be empty there. Arguments are texts themselves, and the recursion gives
// each its own form, bare or object.
std::string TextJson(const TExplorerText& text) {
    if (text.Context.empty() && text.Args.empty())
        return Quoted(text.Source);
    std::string json = "{\"c\":" + Quoted(text.Context) + ",\"s\":" + Quoted(text.Source);
    if (!text.Args.empty())
        json += ",\"a\":" + ListJson(text.Args, TextJson);
    return json + "}";
}

// The names carry their JSON quotes, so callers append them without Quoted. Ring leaves the switch
// for the final return, which gives every path a value; without a default label a compiler can
// warn about a shape added later.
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
    // The rows have no keys, so the page reads them by position and the order here is part of the
    // interface.
    return ListJson(open, [](const TExplorerFollow::TOpenEntry& e) {
        return "[" + std::to_string(e.Place) + "," + std::to_string(e.Node) + "," +
               std::to_string(e.F) + "," + std::to_string(e.G) + "," + std::to_string(e.H) + "]";
    });
}

// The page's Explorer: the session's controller in JSON, and the chart's points as columns.
class TPageExplorer {
  public:
    explicit TPageExplorer(TLiveSession& live) : FLive(live), FExplorer(live.Session()) {}

    TExplorerSession& Explorer() { return FExplorer; }

    // "Suche verfolgen", with the page's single step run at once. Returns an error text.
    std::string Follow() {
        TSession& session = FLive.Session();
        return FExplorer.Follow({[&session] { return session.PauseForStep(); },
                                 [this](const std::function<void()>& then) {
                                     // The step goes through the live session and not straight to
                                     // TSession, so running out of memory comes back as an error
                                     // text. The continuation runs only after a step that
                                     // succeeded; otherwise the error is handed back to the
                                     // caller.
                                     std::string error = FLive.SingleStep();
                                     if (error.empty())
                                         then();
                                     return error;
                                 }});
    }

    // This is more than a read: the explorer first takes note of a changed plate, so the follow
    // fields below describe the state after that. Only the comparison's cells use language; the
    // other texts go out untranslated.
    std::string Json(TLanguage language) {
        // Nodes created or deleted, or a new or opened plate, end the followed search.
        FExplorer.PlateChanged();
        const TExplorerFollow& follow = FExplorer.Followed();
        const TExplorerFigures& figures = FExplorer.Figures();
        std::string json = "{\"shown\":" + Bool(FExplorer.Shown()) +
                           ",\"overlay\":" + Bool(FExplorer.Overlay()) +
                           ",\"comparing\":" + Bool(FExplorer.Comparing()) +
                           ",\"following\":" + Bool(follow.Following()) +
                           ",\"playing\":" + Bool(follow.Playing()) +
                           ",\"mode\":" + TextJson(FExplorer.ModeText());
        json += ",\"figures\":[";
        for (int row = 0; row < TExplorerFigures::RowCount; ++row) {
            const auto r = static_cast<TExplorerFigures::TRow>(row);
            json += (row == 0 ? "[" : ",[") + TextJson(TExplorerFigures::RowName(r)) + "," +
                    TextJson(figures.Value(r)) + "]";
        }
        json += "],\"chart\":{\"axis\":" + TextJson(TExplorerFigures::FrameAxisName()) +
                ",\"series\":[";
        // Ranges are gathered while the series names are written and appended after them. The
        // frame axis comes first, so series s has its range at index s + 1, matching its column in
        // Chart().
        std::string ranges = "[" + RangeJson(figures.FrameRange());
        for (int s = 0; s < TExplorerFigures::SeriesCount; ++s) {
            const auto series = static_cast<TExplorerFigures::TSeries>(s);
            json += (s == 0 ? "" : ",") + TextJson(TExplorerFigures::SeriesName(series));
            ranges += "," + RangeJson(figures.SeriesRange(series));
        }
        json += "],\"ranges\":" + ranges + "]}";
        json += ",\"legend\":" + ListJson(OverlayParts, [](TOverlayPart part) {
                    const TOverlayMark& mark = OverlayMark(part);
                    // Colors are decimal, since JSON has no hexadecimal numbers: 0xFF0000 would
                    // read 16711680.
                    return "{\"name\":" + TextJson(mark.Name) +
                           ",\"color\":" + std::to_string(mark.Color) +
                           ",\"shape\":" + ShapeName(mark.Shape) + "}";
                });
        json += ",\"comparison\":" + ComparisonJson(language) + ",\"follow\":" + FollowJson();
        return json + "}";
    }

    std::string OverlayJson() const {
        return ListJson(FExplorer.Overlay(FLive.Session().Plate()), [](const TOverlayLayer& layer) {
            // Coordinates are flat pairs: points (3,4) and (5,6) give [3,4,5,6]. The string starts
            // as "[", so a size above 1 means a point is already there and a comma is due.
            std::string at = "[";
            for (const TPlatePoint& p : layer.At)
                at += (at.size() > 1 ? "," : "") + std::to_string(p.X) + "," + std::to_string(p.Y);
            return "{\"color\":" + std::to_string(layer.Color) +
                   ",\"shape\":" + ShapeName(layer.Shape) + ",\"at\":" + at + "]}";
        });
    }

    std::string NodeJson(std::int32_t x, std::int32_t y) const {
        const TPlate& plate = FLive.Session().Plate();
        return ListJson(NodeLines(plate, NodeAt(plate, x, y), FExplorer.Followed().Replay()),
                        TextJson);
    }

    // The chart's points as columns: frames, then each series; ChartSize() values each.
    const double* Chart() {
        // The result points into FChart, which the next call refills and may move, so the page
        // must be done with the values by then. Text answers do not touch it.
        const auto& points = FExplorer.Figures().Chart();
        const std::size_t n = points.size();
        FChart.assign(n * (1 + TExplorerFigures::SeriesCount), 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            FChart[i] = static_cast<double>(points[i].Frame);
            // With n = 3 points the frames fill 0 to 2 and series 0 fills 3 to 5, so its value at
            // point 2 lands at (0 + 1) * 3 + 2 = 5.
            for (std::size_t s = 0; s < TExplorerFigures::SeriesCount; ++s)
                FChart[(s + 1) * n + i] = points[i].Values[s];
        }
        return FChart.data();
    }
    // Counts points, not doubles: the buffer holds this many times 1 + SeriesCount. Both calls
    // read the current figures, so no frame should run between them.
    std::size_t ChartSize() const { return FExplorer.Figures().Chart().size(); }

  private:
    static std::string RangeJson(const TExplorerFigures::TRange& range) {
        return "[" + std::to_string(range.Min) + "," + std::to_string(range.Max) + "]";
    }
    std::string ComparisonJson(TLanguage language) const {
        std::string columns = "[";
        for (int c = 0; c < TExplorerComparison::ColumnCount; ++c)
            columns += (c == 0 ? "" : ",") + TextJson(TExplorerComparison::ColumnName(
                                                 static_cast<TExplorerComparison::TColumn>(c)));
        const TExplorerComparison& table = FExplorer.ComparisonTable();
        std::string rows = "[";
        for (std::size_t row = 0; row < TExplorerComparison::RowCount; ++row) {
            std::string cells = "[";
            for (int c = 0; c < TExplorerComparison::ColumnCount; ++c)
                cells += (c == 0 ? "" : ",") +
                         TextJson(table.Cell(row, static_cast<TExplorerComparison::TColumn>(c),
                                             language));
            const auto color = TExplorerComparison::RowColor(row);
            // A row without a color sends null, so the key "color" is present in each row.
            rows += (row == 0 ? "" : ",") + std::string("{\"cells\":") + cells +
                    "],\"color\":" + (color ? std::to_string(*color) : "null") + "}";
        }
        return "{\"columns\":" + columns + "],\"rows\":" + rows +
               "],\"chosen\":" + std::to_string(FExplorer.Chosen()) + "}";
    }
    std::string FollowJson() const {
        std::string columns = "[";
        for (int c = 0; c < TExplorerFollow::OpenColumnCount; ++c)
            columns += (c == 0 ? "" : ",") + TextJson(TExplorerFollow::OpenColumnName(
                                                 static_cast<TExplorerFollow::TOpenColumn>(c)));
        const TExplorerFollow& follow = FExplorer.Followed();
        const TSearchReplay* replay = follow.Replay();
        // Without a replay both the step and the step count are 0, so the page finds the same keys
        // whether or not a search is followed.
        return "{\"columns\":" + columns + "],\"step\":" + TextJson(follow.StepText()) +
               ",\"stepIndex\":" + std::to_string(replay ? replay->Step() : 0) +
               ",\"steps\":" + std::to_string(replay ? replay->Steps() : 0) +
               ",\"selected\":" + std::to_string(follow.SelectedEntry()) +
               ",\"playInterval\":" + std::to_string(follow.PlayIntervalMilliseconds()) +
               ",\"open\":" + OpenListJson(follow.OpenList()) + "}";
    }

    TLiveSession& FLive;
    // Built on the session inside FLive, so the live session must outlive this object.
    TExplorerSession FExplorer;
    std::vector<double> FChart;
};

std::unique_ptr<TPageExplorer> Explorer;
std::string Answer;

// The text is kept in Answer because the returned pointer must outlast the call. The next Give
// replaces it, even with an empty text, so the page has to copy an answer before asking for
// another.
const char* Give(std::string text) {
    Answer = std::move(text);
    return Answer.c_str();
}

// Made on first use and not at program start, because LiveSession() depends on ag_start having
// run. The object stays bound to that session from then on.
TPageExplorer& PageExplorer() {
    if (!Explorer)
        Explorer = std::make_unique<TPageExplorer>(LiveSession());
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

// Like the other switches, this changes state and answers with an empty text; the page sees the
// effect by asking ag_explorer again.
EMSCRIPTEN_KEEPALIVE const char* ag_explorer_show(int on) {
    PageExplorer().Explorer().Show(on != 0);
    return Give("");
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_overlay_on(int on) {
    PageExplorer().Explorer().SetOverlay(on != 0);
    return Give("");
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_compare(int on) {
    PageExplorer().Explorer().SetCompare(on != 0);
    return Give("");
}

// Zero leaves the followed search and answers with an empty text; other values start one, and the
// answer is then Follow's error text.
EMSCRIPTEN_KEEPALIVE const char* ag_explorer_follow(int on) {
    if (on == 0) {
        PageExplorer().Explorer().Leave();
        return Give("");
    }
    return Give(PageExplorer().Follow());
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_step(int delta) {
    TExplorerFollow& follow = PageExplorer().Explorer().Followed();
    // Only the sign counts: -3 calls Back once, just as -1 does, and 0 goes forward.
    if (delta < 0)
        follow.Back();
    else
        follow.Forward();
    return Give("");
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_play() {
    PageExplorer().Explorer().Followed().TogglePlay();
    return Give("");
}

// No timer runs in this binding: the page has to call this itself while ag_explorer reports
// "playing", spaced by its "playInterval".
EMSCRIPTEN_KEEPALIVE const char* ag_explorer_play_step() {
    PageExplorer().Explorer().Followed().PlayStep();
    return Give("");
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_select(int x, int y) {
    PageExplorer().Explorer().Select(x, y);
    return Give("");
}

EMSCRIPTEN_KEEPALIVE const char* ag_explorer_choose(int row) {
    PageExplorer().Explorer().Choose(row);
    return Give("");
}

} // extern "C"

// The functions the page's script calls: the live session, the runner for scripts and the
// table of controls. Texts go out through one buffer, valid until the next call.
#include "plate/Controls.h"
#include "plate/FrameComparison.h"
#include "plate/FrameFigures.h"
#include "plate/PlateDump.h"
#include "runner/Commands.h"
#include "session/MouseButtons.h"
#include "session/Paces.h"
#include "web/Json.h"
#include "web/LiveSession.h"
#include "web/ScriptRun.h"

#include <emscripten.h>

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

// Empty until ag_start. The calls that work on the session use this pointer without a check, so
// the page must start one first.
std::unique_ptr<TLiveSession> Session;
// Keeps the last script's status and both its texts until the next ag_run_script.
TScriptResult LastScript;
std::string Answer;

// Moves the text into Answer, because a pointer into a local string would dangle once the exported
// function returns. The page must copy the text before it asks for another.
const char* Give(std::string text) {
    Answer = std::move(text);
    return Answer.c_str();
}

// Quoted brings its own quotation marks, so the pieces around it have none.
std::string LabelJson(const TLabelState& label) {
    return "{\"caption\":" + Quoted(label.Caption) +
           ",\"color\":" + std::to_string(label.FontColor) + "}";
}

std::string LayoutJson(const TLabelLayout& layout) {
    return "{\"name\":" + Quoted(layout.Name) + ",\"caption\":" + Quoted(layout.Caption) +
           ",\"color\":" + std::to_string(layout.FontColor) +
           ",\"left\":" + std::to_string(layout.Left) + ",\"top\":" + std::to_string(layout.Top) +
           ",\"width\":" + std::to_string(layout.Width) + "}";
}

// The names already carry their JSON quotation marks, so callers must not pass them through
// Quoted.
const char* GroupName(TControlGroup group) {
    switch (group) {
    case TControlGroup::GB_Graph:
        return "\"GB_Graph\"";
    case TControlGroup::GB_Bedien:
        return "\"GB_Bedien\"";
    case TControlGroup::Window:
        break;
    }
    return "\"Window\"";
}

// Four numbers told apart by position: left 8, top 16, width 200 and height 100 give
// [8,16,200,100].
std::string BoundsJson(const TControlBounds& b) {
    return "[" + std::to_string(b.Left) + "," + std::to_string(b.Top) + "," +
           std::to_string(b.Width) + "," + std::to_string(b.Height) + "]";
}

// Describes the slider as it is at the start; ag_state gives the position it has now.
std::string SliderJson(const TSliderControl& c) {
    const TScrollBarState& s = c.Initial;
    return "{\"name\":" + Quoted(c.Name) + ",\"min\":" + std::to_string(s.Min) +
           ",\"max\":" + std::to_string(s.Max) + ",\"position\":" + std::to_string(s.Position) +
           ",\"largeChange\":" + std::to_string(s.LargeChange) +
           ",\"group\":" + GroupName(c.Group) + ",\"bounds\":" + BoundsJson(c.Bounds) +
           ",\"tabOrder\":" + std::to_string(c.TabOrder) + ",\"title\":" + LayoutJson(c.Title) +
           ",\"value\":" + LayoutJson(c.Value) + "}";
}

std::string GroupBoxJson(const TGroupBoxControl& c) {
    return "{\"name\":" + Quoted(c.Name) + ",\"caption\":" + Quoted(c.Caption) +
           ",\"color\":" + std::to_string(c.FontColor) + ",\"bounds\":" + BoundsJson(c.Bounds) +
           "}";
}

// The table of controls for the page's layout, the paces and the messages the page words.
std::string ControlsJson() {
    // Built from the fixed tables alone, without the session.
    return "{\"width\":" + std::to_string(ClientAreaWidth) +
           ",\"height\":" + std::to_string(ClientAreaHeight) + ",\"image\":" +
           BoundsJson(
               {TPlate::ImageLeft, TPlate::ImageTop, TPlate::ImageWidth, TPlate::ImageHeight}) +
           ",\"plateFrame\":" + GroupBoxJson(PlateFrame) +
           ",\"groups\":{\"GB_Graph\":" + GroupBoxJson(GraphBox) +
           ",\"GB_Bedien\":" + GroupBoxJson(HintBox) + "},\"labels\":" +
           ListJson(WindowLabelControls,
                    [](const TWindowLabelControl& c) {
                        // The std::string is needed: a literal and the pointer from GroupName
                        // cannot be joined with a plus sign.
                        return "{\"group\":" + std::string(GroupName(c.Group)) +
                               ",\"layout\":" + LayoutJson(c.Layout) + "}";
                    }) +
           ",\"buttons\":" +
           ListJson(ButtonControls,
                    [](const TButtonControl& c) {
                        return "{\"name\":" + Quoted(c.Name) + ",\"caption\":" + Quoted(c.Caption) +
                               ",\"bounds\":" + BoundsJson(c.Bounds) + "}";
                    }) +
           ",\"countField\":{\"name\":" + Quoted(CountField.Name) +
           ",\"text\":" + Quoted(CountField.Text) + ",\"bounds\":" + BoundsJson(CountField.Bounds) +
           "},\"sliders\":" + ListJson(SliderControls, SliderJson) + ",\"paces\":" +
           ListJson(Paces,
                    [](const TPace& pace) {
                        return "{\"fps\":" + std::to_string(pace.FramesPerSecond) +
                               ",\"text\":" + Quoted(pace.Text) + "}";
                    }) +
           ",\"messages\":{\"openFailed\":" + Quoted(OpenFailedLead) + "}}";
}

// Cuts at each separator and keeps empty parts: "a,,b" gives three, an empty text gives one, and a
// separator at the end adds an empty last part. It knows no quoting, so a comma inside a cell
// would split it.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(at); end != std::string::npos; end = text.find(at, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// CSV rows, each with its line end, as JSON objects keyed by the header's columns, each cell's
// text as it is.
std::vector<std::string> CsvObjects(const std::string& header, const std::string& rows) {
    // Leaves out the header's line end, which would otherwise stick to the last column's name.
    const std::vector<std::string> columns = Split(header.substr(0, header.find('\n')), ',');
    std::vector<std::string> lines = Split(rows, '\n');
    // Rows "1,2" and "3,4", each with its line end, split into three parts, the last one empty;
    // this drops it. A last row without a line end would be lost here.
    lines.pop_back();
    std::vector<std::string> objects;
    for (const std::string& line : lines) {
        const std::vector<std::string> cells = Split(line, ',');
        std::string json = "{";
        // Stops at the shorter of the two, so a row with missing or surplus cells reads past
        // neither list. Columns a,b with the row 7,12 give {"a":"7","b":"12"}; numbers stay
        // strings.
        for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i)
            json += (i == 0 ? "" : ",") + Quoted(columns[i]) + ":" + Quoted(cells[i]);
        objects.push_back(json + "}");
    }
    return objects;
}

// The common path of the commands: the session carries out the command, and its reply goes out
// through Answer.
const char* Input(const TScenarioCommand& command) {
    return Give(Session->Input(command));
}

// The plate's button for the page's; none does nothing.
template <class TInput> const char* ButtonInput(int button, TInput input) {
    // The browser's button number is translated first. Without a counterpart on the plate, input
    // is not called and no command reaches the session.
    const std::optional<TMouseButton> plateButton = MouseButtonOfDom(button);
    return plateButton ? Input(input(*plateButton)) : Give("");
}

} // namespace

// Stands outside the unnamed namespace so that other files can reach the session. The reference
// must not be kept across ag_start, which replaces the object.
TLiveSession& LiveSession() {
    return *Session;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE int ag_run_script(const char* text) {
    try {
        // Running out of memory is caught here and becomes a result like a script's own failure,
        // with status 1 and a message, instead of an exception passing into the page's script.
        LastScript = RunScriptText(text);
    } catch (const std::bad_alloc&) {
        LastScript = {1, "", "the script's plate outgrew the memory the browser gives\n"};
    }
    return LastScript.Status;
}

// Points into LastScript and not into Answer, so this text and the one from ag_script_err can be
// read side by side, and other calls leave them alone.
EMSCRIPTEN_KEEPALIVE const char* ag_script_out() {
    return LastScript.Out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ag_script_err() {
    return LastScript.Err.c_str();
}

// Needs no session, so the page can lay out its controls before ag_start.
EMSCRIPTEN_KEEPALIVE const char* ag_controls() {
    return Give(ControlsJson());
}

EMSCRIPTEN_KEEPALIVE const char* ag_start(unsigned seed) {
    try {
        // The new session is built before the old one is released. A start that runs out of memory
        // therefore leaves the old session in use, but for a moment both need room.
        Session = std::make_unique<TLiveSession>(seed);
    } catch (const std::bad_alloc&) {
        return Give("Der Speicher, den der Browser gibt, reicht nicht für die Fläche.");
    }
    return Give("");
}

// Changes the plate inside the present session, where ag_start would replace the session itself.
EMSCRIPTEN_KEEPALIVE const char* ag_new(unsigned seed) {
    return Give(Session->NewPlate(seed));
}

EMSCRIPTEN_KEEPALIVE const char* ag_mouse_move(int x, int y) {
    return Input(MoveInput(x, y));
}

EMSCRIPTEN_KEEPALIVE const char* ag_mouse_up(int button, int x, int y) {
    // The lambda holds the position, so that ButtonInput has just the translated button to supply.
    return ButtonInput(
        button, [x, y](TMouseButton plateButton) { return ReleaseInput(plateButton, x, y); });
}

EMSCRIPTEN_KEEPALIVE const char* ag_attract_repel(int button) {
    return ButtonInput(button, AttractRepelInput);
}

EMSCRIPTEN_KEEPALIVE const char* ag_pause() {
    return Input(PauseInput());
}

EMSCRIPTEN_KEEPALIVE const char* ag_delete() {
    return Input(DeleteInput());
}

// The count goes on as the text the page passed; it is not parsed or checked here.
EMSCRIPTEN_KEEPALIVE const char* ag_create(const char* countText) {
    return Input(CreateInput(countText));
}

EMSCRIPTEN_KEEPALIVE const char* ag_slider(int slider, int position) {
    // The number is checked before it becomes a TSlider, as the cast itself would accept a value
    // that names no slider. The position is passed on as it is.
    if (slider < 0 || static_cast<std::size_t>(slider) >= SliderCount)
        return Give("");
    return Input(SliderInput(static_cast<TSlider>(slider), position));
}

// The Explorer's trail strength in percent (0..1000); out of range or unchanged does nothing.
EMSCRIPTEN_KEEPALIVE const char* ag_trails(int strength) {
    return Input(TrailsInput(strength));
}

EMSCRIPTEN_KEEPALIVE const char* ag_frames(double budgetMs) {
    return Give(Session->RunFrames(budgetMs));
}

EMSCRIPTEN_KEEPALIVE const char* ag_step() {
    return Give(Session->SingleStep());
}

EMSCRIPTEN_KEEPALIVE const char* ag_save(const char* path) {
    return Give(Session->Save(path));
}

EMSCRIPTEN_KEEPALIVE const char* ag_open(const char* path) {
    return Give(Session->Open(path));
}

EMSCRIPTEN_KEEPALIVE const char* ag_dump() {
    return Give(DumpPlate(Session->Session().Plate()));
}

EMSCRIPTEN_KEEPALIVE const char* ag_actions() {
    return Give(Session->Session().Actions());
}

// The pace of the frames ag_frames runs: frames per second, 0 as fast as possible.
EMSCRIPTEN_KEEPALIVE void ag_pace(int framesPerSecond) {
    Session->Session().Pace().SetFramesPerSecond(framesPerSecond);
}

// The figures of the last frame that ran, as the runner's csv writes them; null before one.
EMSCRIPTEN_KEEPALIVE const char* ag_figures() {
    const std::string& row = Session->Session().FiguresRow();
    // Relies on the row's line end: CsvObjects drops what follows the last one, so a row without
    // it would leave an empty list and nothing for front() to return.
    return Give(row.empty() ? "null" : CsvObjects(FiguresCsvHeader(), row).front());
}

EMSCRIPTEN_KEEPALIVE void ag_compare(int on) {
    // The page passes a number, and each value but 0 turns the comparison on.
    Session->Session().SetComparing(on != 0);
}

// The comparison rows of the last frame that ran a search while comparing, as the runner's
// compare writes them; null before one.
EMSCRIPTEN_KEEPALIVE const char* ag_comparison() {
    const std::string& rows = Session->Session().ComparisonRows();
    // The objects are JSON already, so the lambda hands them on unchanged; quoting them would turn
    // them into strings.
    return Give(rows.empty() ? "null"
                             : ListJson(CsvObjects(CompareCsvHeader(), rows),
                                        [](const std::string& object) { return object; }));
}

// What the page shows beside the picture: labels, sliders, the window's colour, the run state.
EMSCRIPTEN_KEEPALIVE const char* ag_state() {
    // Taken once, so that labels, positions and frame number belong to the same moment.
    const TPlateView view = Session->Session().View();
    // The two flags differ in kind: paused goes out as 1 or 0, stopped as true or false. A strict
    // comparison in the page's script depends on this.
    std::string json =
        "{\"anzkn\":" + LabelJson(view.NodeCount) + ",\"pfad\":" + LabelJson(view.Path) +
        ",\"window\":" + std::to_string(view.WindowColor) +
        ",\"paused\":" + (view.Paused ? "1" : "0") + ",\"frame\":" + std::to_string(view.Frame) +
        ",\"stopped\":" + (Session->Stopped() ? "true" : "false") +
        ",\"trails\":" + std::to_string(view.TrailStrength) + ",\"sliders\":[";
    for (std::size_t i = 0; i < SliderCount; ++i) {
        // The comma goes before each entry but the first, since JSON allows none after the last.
        // Position and label of a slider share the index.
        json += (i == 0 ? "{\"position\":" : ",{\"position\":") +
                std::to_string(view.SliderPositions[i]) +
                ",\"label\":" + LabelJson(view.SliderLabels[i]) + "}";
    }
    return Give(json + "]}");
}

// The pixels come straight from the session and not through Answer, so a text reply does not
// replace them. The page must ask for the pointer again after ag_start, which replaces the
// session.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* ag_picture() {
    return Session->PictureRgba();
}

} // extern "C"

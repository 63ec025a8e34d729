// The functions the page's script calls: the live session, the runner for scripts and the
// table of controls. Texts go out through one buffer, valid until the next call.
#include "plate/Controls.h"
#include "web/LiveSession.h"
#include "web/ScriptRun.h"

#include <emscripten.h>

#include <memory>
#include <new>
#include <string>

namespace {

std::unique_ptr<TLiveSession> Session;
TScriptResult LastScript;
std::string Answer;

const char* Give(std::string text) {
    Answer = std::move(text);
    return Answer.c_str();
}

TMouseButton ButtonOf(int button) {
    switch (button) {
    case 1:
        return TMouseButton::mbMiddle;
    case 2:
        return TMouseButton::mbRight;
    default:
        break;
    }
    return TMouseButton::mbLeft;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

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

std::string BoundsJson(const TControlBounds& b) {
    return "[" + std::to_string(b.Left) + "," + std::to_string(b.Top) + "," +
           std::to_string(b.Width) + "," + std::to_string(b.Height) + "]";
}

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

// A JSON list of the items of a table, each as item(entry) gives it.
template <class TTable, class TItem> std::string ListJson(const TTable& table, TItem item) {
    std::string json = "[";
    for (const auto& entry : table)
        json += (json.size() > 1 ? "," : "") + item(entry);
    return json + "]";
}

// The table of controls for the page's layout.
std::string ControlsJson() {
    return "{\"width\":" + std::to_string(ClientAreaWidth) +
           ",\"height\":" + std::to_string(ClientAreaHeight) + ",\"image\":" +
           BoundsJson(
               {TPlate::ImageLeft, TPlate::ImageTop, TPlate::ImageWidth, TPlate::ImageHeight}) +
           ",\"plateFrame\":" + GroupBoxJson(PlateFrame) +
           ",\"groups\":{\"GB_Graph\":" + GroupBoxJson(GraphBox) +
           ",\"GB_Bedien\":" + GroupBoxJson(HintBox) + "},\"labels\":" +
           ListJson(WindowLabelControls,
                    [](const TWindowLabelControl& c) {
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
           "},\"sliders\":" + ListJson(SliderControls, SliderJson) + "}";
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int ag_run_script(const char* text) {
    try {
        LastScript = RunScriptText(text);
    } catch (const std::bad_alloc&) {
        LastScript = {1, "", "the script's plate outgrew the memory the browser gives\n"};
    }
    return LastScript.Status;
}

EMSCRIPTEN_KEEPALIVE const char* ag_script_out() {
    return LastScript.Out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ag_script_err() {
    return LastScript.Err.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ag_controls() {
    return Give(ControlsJson());
}

EMSCRIPTEN_KEEPALIVE const char* ag_start(unsigned seed) {
    try {
        Session = std::make_unique<TLiveSession>(seed);
    } catch (const std::bad_alloc&) {
        return Give("Der Speicher, den der Browser gibt, reicht nicht für die Fläche.");
    }
    return Give("");
}

EMSCRIPTEN_KEEPALIVE const char* ag_new(unsigned seed) {
    return Give(Session->NewPlate(seed));
}

EMSCRIPTEN_KEEPALIVE const char* ag_mouse_move(int x, int y) {
    return Give(Session->MouseMove(x, y));
}

EMSCRIPTEN_KEEPALIVE const char* ag_mouse_up(int button, int x, int y) {
    return Give(Session->MouseUp(ButtonOf(button), x, y));
}

EMSCRIPTEN_KEEPALIVE const char* ag_attract_repel(int button) {
    return Give(Session->AttractRepel(ButtonOf(button)));
}

EMSCRIPTEN_KEEPALIVE const char* ag_pause() {
    return Give(Session->Pause());
}

EMSCRIPTEN_KEEPALIVE const char* ag_delete() {
    return Give(Session->Delete());
}

EMSCRIPTEN_KEEPALIVE const char* ag_create(const char* countText) {
    return Give(Session->Create(countText));
}

EMSCRIPTEN_KEEPALIVE const char* ag_slider(int slider, int position) {
    if (slider < 0 || static_cast<std::size_t>(slider) >= SliderCount)
        return Give("");
    return Give(Session->MoveSlider(static_cast<TSlider>(slider), position));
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
    return Give(Session->Dump());
}

EMSCRIPTEN_KEEPALIVE const char* ag_actions() {
    return Give(Session->Actions());
}

// What the page shows beside the picture: labels, sliders, the window's colour, the run state.
EMSCRIPTEN_KEEPALIVE const char* ag_state() {
    const TPlate& plate = Session->Plate();
    std::string json = "{\"anzkn\":" + LabelJson(plate.Lbl_AnzKn) +
                       ",\"pfad\":" + LabelJson(plate.Lbl_Pfad) +
                       ",\"window\":" + std::to_string(plate.WindowColor) +
                       ",\"paused\":" + std::to_string(plate.Paused) +
                       ",\"frame\":" + std::to_string(plate.FrameCount) +
                       ",\"stopped\":" + (Session->Stopped() ? "true" : "false") + ",\"sliders\":[";
    for (std::size_t i = 0; i < SliderCount; ++i) {
        const auto slider = static_cast<TSlider>(i);
        json += (i == 0 ? "{\"position\":" : ",{\"position\":") +
                std::to_string(plate.Slider(slider).Position) +
                ",\"label\":" + LabelJson(plate.SliderLabel(slider)) + "}";
    }
    return Give(json + "]}");
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* ag_picture() {
    return Session->PictureRgba();
}

} // extern "C"

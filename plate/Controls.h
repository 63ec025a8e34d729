#pragma once
#include "plate/Plate.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The window's controls, each described once: the plate, the scenario runner, the dump, the
// window and the page all read this table. A new slider is a TSlider name, an entry here and
// its change handler on the plate.

// Where a control sits: on the window itself or in one of its group boxes.
enum class TControlGroup { Window, GB_Graph, GB_Bedien };

// A label's text and place. Labels size themselves to their text; Width is the place their
// caption has in the layout.
struct TLabelLayout {
    const char* Name;
    const char* Caption; // UTF-8
    TColor FontColor;
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Width;
};

struct TControlBounds {
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Width;
    std::int32_t Height;
};

struct TSliderControl {
    TSlider Slider;
    // The name scripts use; the designer's.
    const char* Name;
    // The slider's key on the dump's sliders line.
    const char* DumpKey;
    // Range, page size and large change, and the position the slider starts at.
    TScrollBarState Initial;
    TControlGroup Group;
    TControlBounds Bounds;
    // The slider's place in its group's tab order.
    std::int32_t TabOrder;
    // The text that says what the slider sets.
    TLabelLayout Title;
    // The label that shows the position; the plate keeps its text and colour.
    TLabelLayout Value;
    // Runs when a user moves the slider to a new position.
    void (TPlate::*Change)();
};

inline constexpr std::array<TSliderControl, SliderCount> SliderControls{{
    {TSlider::SB_MouseRad,
     "SB_MouseRad",
     "mouserad",
     {0, 200, 0, 0, 1},
     TControlGroup::Window,
     {682, 481, 97, 15},
     0,
     {"Lbl_MausRad", "MausRadius:", clWhite, 578, 485, 61},
     {"Label_Radius", "____", clWhite, 652, 485, 24},
     &TPlate::SB_MouseRadChange},
    {TSlider::ScrollBar_DistRot,
     "ScrollBar_DistRot",
     "attach",
     {5, 200, 90, 3, 5},
     TControlGroup::GB_Graph,
     {190, 16, 97, 15},
     1,
     {"Lbl_Graph01", "Anlager Dist. Rot:", clWhite, 56, 19, 86},
     {"LabelDistRed", "____", clWhite, 152, 19, 24},
     &TPlate::ScrollBar_DistRotChange},
    {TSlider::SB_RepelDistRot,
     "SB_RepelDistRot",
     "repel",
     {1, 50, 20, 5, 1},
     TControlGroup::GB_Graph,
     {190, 34, 97, 15},
     0,
     {"Lbl_Graph02", "RepelDist. Rot:", clWhite, 69, 38, 73},
     {"Lbl_RepelDistRot", "____", clWhite, 152, 37, 24},
     &TPlate::SB_RepelDistRotChang},
    {TSlider::Sb_Mark,
     "Sb_Mark",
     "mark",
     {1, 10, 3, 2, 1},
     TControlGroup::GB_Graph,
     {190, 58, 97, 15},
     2,
     {"Lbl_TestMark", "Stärke der Weg-Markierung:", clWhite, 6, 62, 136},
     {"Lbl_Mark", "____", clWhite, 152, 61, 24},
     &TPlate::Sb_MarkChange},
    {TSlider::Sb_Decrease,
     "Sb_Decrease",
     "decrease",
     {1, 10, 1, 2, 1},
     TControlGroup::GB_Graph,
     {190, 76, 97, 15},
     3,
     {"Lbl_TextDecrease", "Verfallsrate Markierungen:", clWhite, 15, 80, 127},
     {"Lbl_Decrease", "____", clWhite, 152, 79, 24},
     &TPlate::Sb_DecreaseChange},
}};

// The entries follow TSlider, so that a slider's entry is found by its number.
static_assert([] {
    for (std::size_t i = 0; i < SliderControls.size(); ++i)
        if (SliderControls[i].Slider != static_cast<TSlider>(i))
            return false;
    return true;
}());

constexpr const TSliderControl& SliderControl(TSlider slider) {
    return SliderControls[static_cast<std::size_t>(slider)];
}

// The window's client area, which holds every control below.
inline constexpr std::int32_t ClientAreaWidth = 784;
inline constexpr std::int32_t ClientAreaHeight = 611;

// The window's own labels; the sliders' labels are in their entries above.
struct TWindowLabelControl {
    TControlGroup Group;
    TLabelLayout Layout;
};

inline constexpr std::array<TWindowLabelControl, 6> WindowLabelControls{{
    {TControlGroup::Window, {"Lbl_Knoten", "Anzahl Knotenpunkte:", clWhite, 6, 480, 106}},
    {TControlGroup::Window, {"Lbl_AnzKn", "0000", clWhite, 116, 480, 24}},
    {TControlGroup::Window, {"Lbl_Pfad", "kein Pfad möglich!", clRed, 268, 485, 86}},
    {TControlGroup::GB_Bedien,
     {"Lbl_Bedien02", "linke / rechte Maustaste : start- / zielNode bestimmen", clWindow, 12, 36,
      256}},
    {TControlGroup::GB_Bedien,
     {"Lbl_Bedien03", "mittlere Maustaste : einzelnen Node erstellen", clWindow, 12, 48, 216}},
    {TControlGroup::GB_Bedien,
     {"Lbl_Bedien01", "zuerst mit 'Create Nodes' einen Graphen erstellen", clWindow, 12, 18, 237}},
}};

// The window's buttons, in the order of TButton; all sit on the window itself.
enum class TButton { Delete, AttractRepel, Create, Pause };

struct TButtonControl {
    TButton Button;
    const char* Name;
    const char* Caption;
    TControlBounds Bounds;
};

inline constexpr std::array<TButtonControl, 4> ButtonControls{{
    {TButton::Delete, "Button_Delete", "Delete 10 Pts", {6, 552, 68, 28}},
    {TButton::AttractRepel, "Button2", "Attract/Repel", {502, 481, 67, 20}},
    {TButton::Create, "Button_Create", "Create Nodes", {152, 479, 68, 20}},
    {TButton::Pause, "ButtonPause", "Pause", {6, 515, 68, 26}},
}};

static_assert([] {
    for (std::size_t i = 0; i < ButtonControls.size(); ++i)
        if (ButtonControls[i].Button != static_cast<TButton>(i))
            return false;
    return true;
}());

constexpr const TButtonControl& ButtonControl(TButton button) {
    return ButtonControls[static_cast<std::size_t>(button)];
}

// The field that holds the count "Create Nodes" reads, with the text it starts with.
struct TFieldControl {
    const char* Name;
    const char* Text;
    TControlBounds Bounds;
};

inline constexpr TFieldControl CountField{"Edi_NrRed", "50", {226, 479, 24, 20}};

// The group boxes: the plate image's frame and the two that group controls.
struct TGroupBoxControl {
    const char* Name;
    const char* Caption; // UTF-8
    TColor FontColor;
    TControlBounds Bounds;
};

inline constexpr TGroupBoxControl PlateFrame{"GroupBox1", "", clWindowText, {6, 0, 779, 469}};
inline constexpr TGroupBoxControl GraphBox{
    "GB_Graph", "Einstellungen Graph:", clWindow, {480, 510, 299, 97}};
inline constexpr TGroupBoxControl HintBox{"GB_Bedien", "Bedienung:", clWindow, {84, 510, 309, 73}};

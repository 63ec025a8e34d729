#pragma once
#include "plate/Plate.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The window's sliders, each described once: the plate, the scenario runner, the dump and the
// window all read this table. A new slider is a TSlider name, an entry here and its change
// handler on the plate.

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

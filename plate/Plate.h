#pragma once
#include "base/Bitmap.h"
#include "base/Colors.h"
#include "base/Random.h"
#include "base/ThreadPool.h"
#include "nodes/NeighbourGrid.h"
#include "nodes/NodeList.h"
#include "plate/EdgeRunRoom.h"
#include "route/RouteSearch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The sliders in the order of their table, plate/Controls.h.
enum class TSlider { SB_MouseRad, ScrollBar_DistRot, SB_RepelDistRot, Sb_Mark, Sb_Decrease };
inline constexpr std::size_t SliderCount = static_cast<std::size_t>(TSlider::Sb_Decrease) + 1;

// The step a frame is in, for a view on another thread while the frame runs there.
enum class TFrameStage : std::uint8_t { None, Neighbours, Motion, Search, Drawing };

struct TScrollBarState {
    std::int32_t Min;
    std::int32_t Max;
    std::int32_t Position;
    std::int32_t PageSize;
    std::int32_t LargeChange;
};

struct TLabelState {
    std::string Caption; // UTF-8
    TColor FontColor;
};

// The route search's lists and endpoints, and what the last frame's search found.
struct TSearchState {
    std::vector<TNodeRef> FOpenList;
    std::vector<TNodeRef> FPathList;
    TNodeRef StartNode;
    TNodeRef GoalNode;
    std::uint8_t PathFound = 0;
    // Whether the last frame ran a search (it needs two nodes).
    bool FrameSearched = false;
};

// The mouse's field: where the pointer is and whether it pushes nodes away (1) or pulls (-1).
struct TMouseField {
    std::int32_t FieldSign = 1;
    std::int32_t MouseX = 0;
    std::int32_t MouseY = 0;
};

// Where nodes wrap around.
struct TPlateBounds {
    std::int32_t PlateLeft = 0;
    std::int32_t PlateTop = 0;
    std::int32_t PlateRight = 0;
    std::int32_t PlateBottom = 0;
};

// The frame draws into the back buffer, then copies it to the plate image's own picture.
struct TPlatePictures {
    std::unique_ptr<TBitmap> BackBuffer;
    std::unique_ptr<TBitmap> ImagePicture;
};

// What watches the plate hooks in here; every hook may be empty.
struct TPlateHooks {
    // Asks the view to repaint the plate image.
    std::function<void()> OnInvalidate;
    // Called as a frame enters each of its steps, on the thread that runs the frame.
    std::function<void(TFrameStage stage)> OnFrameStage;

    void Invalidate() const {
        if (OnInvalidate)
            OnInvalidate();
    }
    void EnterStage(TFrameStage stage) const {
        if (OnFrameStage)
            OnFrameStage(stage);
    }
};

// The plate: the node collection, the search lists, the shared plate state, the values of
// the controls and every operation on them. The window, the scenario runner, the tests and
// the benchmarks all drive this one object; it knows nothing of widgets.
class TPlate {
  public:
    // More nodes than this would not fit the machine's memory at every slider setting: with
    // all nodes gathered within the attach distance each node lists every other one.
    static constexpr std::int32_t MaxNodes = 20000;
    static constexpr std::int32_t ImageLeft = 7;
    static constexpr std::int32_t ImageTop = 11;
    static constexpr std::int32_t ImageWidth = 770;
    static constexpr std::int32_t ImageHeight = 451;

    // The frame's work that is independent per node runs on the threads of pool, none meaning
    // the caller's thread alone; the results are the same for every thread count.
    explicit TPlate(const TBitmapFactory& makeBitmap = MakeNullBitmap,
                    std::shared_ptr<TThreadPool> pool = nullptr);
    TPlate(const TPlate&) = delete;
    TPlate& operator=(const TPlate&) = delete;
    TPlate& operator=(TPlate&&) = default;
    // Takes over another plate's whole state, its bitmaps included, and keeps its own hooks,
    // search trace and threads, so that what watches this plate stays attached (a loaded or new
    // plate is built apart, then moved in).
    void ReplaceState(TPlate&& other);

    // Plate state.
    TSearchState Search;
    TNodeList FNodes;
    std::uint8_t Paused = 0;
    TMouseField Mouse;
    TPlateBounds Bounds;
    std::vector<std::array<std::int32_t, 2>> Positions;
    TRandom Rng;
    // Frames run since the start.
    std::int64_t FrameCount = 0;

    // Controls the simulation reads or writes; the sliders and their labels are reached
    // through Slider and SliderLabel.
    TLabelState Lbl_AnzKn{"0000", clWhite};
    TLabelState Lbl_Pfad{"kein Pfad möglich!", clRed};
    TColor WindowColor = clBlack;
    TPlatePictures Pictures;
    TPlateHooks Hooks;

    // Node creation. Raises EConvertError for a count text that is no integer or a count past
    // MaxNodes; nothing changes then.
    void Button_CreateClick(const std::string& countText);

    // The frame; its steps are in plate/FrameStep.h.
    void ApplicationEvents1Idle(bool& Done);
    void Frame();

    // What the last search did.
    const TSearchFigures& SearchFigures() const { return FRouteSearch.Figures(); }
    void RestoreSearchFigures(const TSearchFigures& figures) {
        FRouteSearch.RestoreFigures(figures);
    }
    // Searches record their events into the trace while one is set; nullptr stops that.
    void SetSearchTrace(TSearchTrace* trace) { FSearchTrace = trace; }

    // Mouse, buttons and sliders.
    void ImagePaintMouseUp(TMouseButton button, std::int32_t x, std::int32_t y);
    void ImagePaintMouseMove(std::int32_t x, std::int32_t y);
    void Button2MouseUp(TMouseButton button);
    void ButtonPauseClick();
    void Button_DeleteClick();
    void ScrollBar_DistRotChange();
    void SB_RepelDistRotChang();
    void SB_MouseRadChange();
    void Sb_MarkChange();
    void Sb_DecreaseChange();

    TScrollBarState& Slider(TSlider slider) { return FSliders[Index(slider)]; }
    const TScrollBarState& Slider(TSlider slider) const { return FSliders[Index(slider)]; }
    // The label that shows a slider's position.
    TLabelState& SliderLabel(TSlider slider) { return FSliderLabels[Index(slider)]; }
    const TLabelState& SliderLabel(TSlider slider) const { return FSliderLabels[Index(slider)]; }
    // The sliders and their labels by the names the frame and the handlers read.
    const TScrollBarState& SB_MouseRad() const { return Slider(TSlider::SB_MouseRad); }
    const TScrollBarState& ScrollBar_DistRot() const { return Slider(TSlider::ScrollBar_DistRot); }
    const TScrollBarState& SB_RepelDistRot() const { return Slider(TSlider::SB_RepelDistRot); }
    const TScrollBarState& Sb_Mark() const { return Slider(TSlider::Sb_Mark); }
    const TScrollBarState& Sb_Decrease() const { return Slider(TSlider::Sb_Decrease); }
    TLabelState& Label_Radius() { return SliderLabel(TSlider::SB_MouseRad); }
    TLabelState& LabelDistRed() { return SliderLabel(TSlider::ScrollBar_DistRot); }
    TLabelState& Lbl_RepelDistRot() { return SliderLabel(TSlider::SB_RepelDistRot); }
    TLabelState& Lbl_Mark() { return SliderLabel(TSlider::Sb_Mark); }
    TLabelState& Lbl_Decrease() { return SliderLabel(TSlider::Sb_Decrease); }
    // A user's move of a slider: the change handler runs when the position differs. Returns
    // false, changing nothing, for a position outside the slider's range.
    bool MoveSlider(TSlider slider, std::int32_t position);

    // The threads the frame's work runs on.
    const std::shared_ptr<TThreadPool>& Pool() const { return FPool; }

  private:
    // The steps that use the plate's own storage and search.
    friend void NeighbourPass(TPlate& plate);
    friend void SearchRoute(TPlate& plate);
    friend void DrawEdgesAndPath(TPlate& plate);

    static constexpr std::size_t Index(TSlider slider) { return static_cast<std::size_t>(slider); }

    void FormCreate();
    TCanvas& ImageCanvas() { return Pictures.ImagePicture->Canvas(); }
    void RefuseCountPastLimit(std::int64_t added, const std::string& countText) const;

    std::shared_ptr<TThreadPool> FPool;
    // Kept from frame to frame so that the neighbour pass reuses its storage.
    TNeighbourGrid FNeighbourGrid;
    TRouteSearch FRouteSearch;
    TEdgeRunRooms FEdgeRooms;
    // Set from the table of controls, plate/Controls.h.
    std::array<TScrollBarState, SliderCount> FSliders;
    std::array<TLabelState, SliderCount> FSliderLabels;
    TSearchTrace* FSearchTrace = nullptr;
};

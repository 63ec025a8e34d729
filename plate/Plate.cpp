/*
 * Sets the plate up and changes it on user actions: creating and deleting nodes, choosing
 * endpoints, pausing, moving sliders; some of the frame's steps are here too. Handlers that add
 * nodes check the limit, call AddNode, redraw the plate image, ask for a repaint and resize the
 * markings. Random numbers come from the plate's one generator, so the order of calls, and of
 * draws inside them, decides what a seed produces.
 */
#include "plate/Plate.h"

#include "base/IntConv.h"
#include "plate/Controls.h"
#include "plate/FrameStep.h"

#include <utility>

// The slider loop comes before FormCreate, which reads each position and writes it over the
// table's caption. Without a pool the plate makes one of a single thread.
TPlate::TPlate(const TBitmapFactory& makeBitmap, std::shared_ptr<TThreadPool> pool)
    : FPool(pool ? std::move(pool) : std::make_shared<TThreadPool>(1)) {
    for (const TSliderControl& control : SliderControls) {
        Slider(control.Slider) = control.Initial;
        SliderLabel(control.Slider) = {control.Value.Caption, control.Value.FontColor};
    }
    Pictures.ImagePicture = makeBitmap(ImageWidth, ImageHeight);
    Pictures.BackBuffer = makeBitmap(ImageWidth, ImageHeight);
    FormCreate();
}

void TPlate::FormCreate() {
    Paused = 0;
    WindowColor = cl3DDkShadow;
    Bounds.PlateLeft = ImageLeft - 5;
    Bounds.PlateTop = ImageTop - 5;
    Bounds.PlateRight = ImageWidth - 5;
    Bounds.PlateBottom = ImageHeight - 5;
    for (const TSliderControl& control : SliderControls)
        SliderLabel(control.Slider).Caption = IntToStr(Slider(control.Slider).Position);
}

// Hands this plate's hooks, trace and pool to the other first, so that the move assignment, which
// takes every member, brings them back. Assigning first would lose them.
void TPlate::ReplaceState(TPlate&& other) {
    other.Hooks = std::move(Hooks);
    other.FSearchTrace = FSearchTrace;
    other.FPool = FPool;
    *this = std::move(other);
}

void DrawNodes(TPlate& plate, TCanvas& canvas) {
    canvas.SetBrushColor(clBlack);
    canvas.SetPenColor(clWhite);
    canvas.SetPenWidth(1);
    // Always the back buffer's size, also on the plate image.
    canvas.Rectangle(0, 0, plate.Pictures.BackBuffer->Width(), plate.Pictures.BackBuffer->Height());
    const std::int32_t count = plate.FNodes.Count();
    for (std::int32_t i = 0; i < count; ++i) {
        TBaseShape& node = plate.FNodes[i];
        node.Draw(canvas);
    }
}

// Neither checks the limit nor sizes the markings: the caller does both, so that many additions
// need only one ResizeMarks at the end.
void AddNode(TPlate& plate, std::int32_t x, std::int32_t y) {
    auto node = std::make_unique<TAgent>();
    node->SetFX(x);
    node->SetFY(y);
    node->SetFVelX(plate.Rng.Random(3) - 1);
    node->SetFVelY(plate.Rng.Random(3) - 1);
    node->SetFRadius(3);
    node->SetFRole(TRole::Plain);
    node->SetFAttachDist(plate.ScrollBar_DistRot().Position);
    node->SetFRepelDist(plate.SB_RepelDistRot().Position);
    plate.FNodes.Add(std::move(node));
}

void ResizeMarks(TPlate& plate) {
    const std::int32_t count = plate.FNodes.Count();
    for (std::int32_t i = 0; i < count; ++i)
        plate.FNodes[i].FMarks.SetLength(count);
}

// The sum is 64-bit, so a count near the 32-bit maximum cannot wrap round. With 19990 nodes, 10
// more pass and 11 are refused.
void TPlate::RefuseCountPastLimit(std::int64_t added, const std::string& countText) const {
    if (FNodes.Count() + added <= MaxNodes)
        return;
    const std::string limit = "höchstens " + IntToStr(MaxNodes) + " Knotenpunkte möglich";
    if (countText.empty())
        throw EConvertError("Kein weiterer Knotenpunkt: " + limit);
    throw EConvertError("'" + countText + "' weitere Knotenpunkte sind zu viele: " + limit);
}

void TPlate::Button_CreateClick(const std::string& countText) {
    // Raises before anything has changed. Zero or a negative number adds no node, yet the drawing,
    // the label and the endpoints are still renewed.
    const std::int32_t n = StrToInt(countText);
    if (n > 0)
        RefuseCountPastLimit(n, countText);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t y = Rng.Random(ImageHeight);
        const std::int32_t x = Rng.Random(ImageWidth);
        AddNode(*this, x, y);
    }
    DrawNodes(*this, ImageCanvas());
    Hooks.Invalidate();
    const std::int32_t count = FNodes.Count();
    Lbl_AnzKn.Caption = IntToStr(count);
    if (count > 0) {
        // The first node in the list becomes the start and the last the goal. With a single node
        // both are the same one, and its role ends as goal, which is set last.
        Search.StartNode = FNodes.RefAt(0);
        Search.GoalNode = FNodes.RefAt(count - 1);
        FNodes[Search.StartNode.Index].SetFRole(TRole::Start);
        FNodes[Search.GoalNode.Index].SetFRole(TRole::Goal);
    }
    ResizeMarks(*this);
}

void TPlate::ImagePaintMouseUp(TMouseButton button, std::int32_t x, std::int32_t y) {
    if (button == TMouseButton::mbMiddle) {
        RefuseCountPastLimit(1, "");
        AddNode(*this, x, y);
        DrawNodes(*this, ImageCanvas());
        Hooks.Invalidate();
        Lbl_AnzKn.Caption = IntToStr(FNodes.Count());
        ResizeMarks(*this);
        return;
    }
    std::int32_t minimum = 10000;
    std::int32_t candidate = -1;
    for (std::int32_t i = 0; i < FNodes.Count(); ++i) {
        const std::int32_t d = FNodes[i].DistanceTo(x, y);
        // Strictly nearer, so of two nodes equally far the lower index wins.
        if (d < minimum) {
            candidate = i;
            minimum = d;
        }
    }
    // No node nearer than 10000 pixels: nothing is chosen.
    if (candidate < 0 || FNodes.Count() <= 1)
        return;
    if (button == TMouseButton::mbLeft) {
        Search.StartNode = FNodes.RefAt(candidate);
        FNodes[candidate].SetFRole(TRole::Start);
    } else {
        Search.GoalNode = FNodes.RefAt(candidate);
        FNodes[candidate].SetFRole(TRole::Goal);
    }
}

void TPlate::ImagePaintMouseMove(std::int32_t x, std::int32_t y) {
    Paused = 0;
    Mouse.MouseX = x;
    Mouse.MouseY = y;
}

void TPlate::Button2MouseUp(TMouseButton) {
    Mouse.FieldSign = -Mouse.FieldSign;
}

void TPlate::ButtonPauseClick() {
    Paused = Paused ^ 1;
    // Switches on the colour itself, not on Paused: the first click after FormCreate gives red,
    // the next black, then the two alternate.
    WindowColor = WindowColor == clRed ? clBlack : clRed;
}

void TPlate::Button_DeleteClick() {
    // Takes the ten nodes at the end; with 9 or fewer none goes. The search's references are not
    // touched here, so one may outlive its node, which readers notice by a negative IndexOf.
    if (FNodes.Count() >= 10)
        FNodes.Truncate(FNodes.Count() - 10);
    Lbl_AnzKn.Caption = IntToStr(FNodes.Count());
}

void TPlate::ScrollBar_DistRotChange() {
    const std::int32_t count = FNodes.Count();
    for (std::int32_t i = 0; i < count; ++i) {
        TAgent& node = FNodes[i];
        node.SetFAttachDist(ScrollBar_DistRot().Position);
        // A change of the attach distance also draws new velocities, two numbers per node, and so
        // shifts all later random values.
        node.SetFVelX(Rng.Random(3) - 1);
        node.SetFVelY(Rng.Random(3) - 1);
    }
    LabelDistRed().Caption = IntToStr(ScrollBar_DistRot().Position);
}

void TPlate::SB_RepelDistRotChang() {
    Lbl_RepelDistRot().Caption = IntToStr(SB_RepelDistRot().Position);
    const std::int32_t count = FNodes.Count();
    for (std::int32_t i = 0; i < count; ++i)
        FNodes[i].SetFRepelDist(SB_RepelDistRot().Position);
}

void TPlate::SB_MouseRadChange() {
    Label_Radius().Caption = IntToStr(SB_MouseRad().Position);
}
void TPlate::Sb_MarkChange() {
    Lbl_Mark().Caption = IntToStr(Sb_Mark().Position);
}
void TPlate::Sb_DecreaseChange() {
    Lbl_Decrease().Caption = IntToStr(Sb_Decrease().Position);
}

bool TPlate::MoveSlider(TSlider slider, std::int32_t position) {
    TScrollBarState& bar = Slider(slider);
    if (position < bar.Min || position > bar.Max)
        return false;
    // Without this, setting the same position again would run the handler, which for
    // ScrollBar_DistRot draws new velocities.
    if (position == bar.Position)
        return true;
    // Stored before the handler runs, because the handlers read the position from the slider.
    bar.Position = position;
    (this->*SliderControl(slider).Change)();
    return true;
}

void PickEndpoints(TPlate& plate) {
    PickEndpoints(plate.FNodes, plate.Rng, plate.Search.StartNode, plate.Search.GoalNode);
}

void SearchRoute(TPlate& plate) {
    TSearchState& search = plate.Search;
    // PathFound and the lists then keep what they held.
    if (search.StartNode.Empty())
        return;
    search.PathFound = plate.FRouteSearch.SearchRoute(
                           plate.FNodes, search.StartNode, search.GoalNode, search.FOpenList,
                           search.FPathList, plate.FSearchTrace, plate.TrailStrength)
                           ? 1
                           : 0;
}

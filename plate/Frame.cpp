#include "base/PlateMath.h"
#include "plate/Plate.h"

namespace {

// 1/10 rounded to 64 bits, as the literal 0.1 in extended precision.
constexpr TExtended Tenth = TExtended(1) / TExtended(10);

} // namespace

void TPlate::ApplicationEvents1Idle(bool& Done) {
    if (Paused == 0)
        Done = false;
    if (Paused == 1) {
        Done = true;
        return;
    }
    Frame();
}

void TPlate::Frame() {
    EnterStage(TFrameStage::Neighbours);
    NeighbourPass();
    EnterStage(TFrameStage::Motion);
    MotionStep();
    PathFound = 0;
    FrameSearched = FNodes.Count() > 1;
    EnterStage(TFrameStage::Search);
    if (FrameSearched) {
        PickEndpoints();
        SearchRoute();
    }
    EnterStage(TFrameStage::Drawing);
    DrawNodes(BackBuffer->Canvas());
    DrawEdgesAndPath();
    Present();
    ++FrameCount;
    if (OnFrame)
        OnFrame();
}

void TPlate::EnterStage(TFrameStage stage) {
    if (OnFrameStage)
        OnFrameStage(stage);
}

void TPlate::NeighbourPass() {
    // Every node's scan of the whole collection, done for all nodes at once: the grid gives
    // each node what its scan would find, and the nodes then fade their markings and steer in
    // index order, so the random numbers come in the same order.
    const std::int32_t count = FNodes.Count();
    Positions.resize(static_cast<std::size_t>(count), {0, 0});
    for (std::int32_t i = 0; i < count; ++i)
        Positions[static_cast<std::size_t>(i)] = {FNodes[i].FX, FNodes[i].FY};
    FNeighbourGrid.Scan(FNodes, Positions, {PlateLeft, PlateTop, PlateRight, PlateBottom}, *FPool);
    for (std::int32_t i = 0; i < count; ++i) {
        TAgent& node = FNodes[i];
        node.FadeMarks(count, Sb_Decrease().Position);
        node.FinishScan(FNodes, Rng);
    }
}

void TPlate::MotionStep() {
    for (std::int32_t i = 0; i < FNodes.Count(); ++i) {
        TAgent& node = FNodes[i];
        const std::int32_t d = PlateDistance(node.FX, node.FY, MouseX, MouseY);
        if (d < SB_MouseRad().Position) {
            node.SetFVelX(FieldSign * Round(TExtended(node.FX - MouseX) * Tenth));
            node.SetFVelY(FieldSign * Round(TExtended(node.FY - MouseY) * Tenth));
        }
        if (node.FX < PlateLeft)
            node.SetFX(PlateRight);
        if (node.FX > PlateRight)
            node.SetFX(PlateLeft);
        if (node.FY < PlateTop)
            node.SetFY(PlateBottom);
        if (node.FY > PlateBottom)
            node.SetFY(PlateTop);
        node.SetFX(node.FX + Round(node.FVelX));
        node.SetFY(node.FY + Round(node.FVelY));
    }
}

void TPlate::Present() {
    Invalidate();
    ImagePicture->CopyFrom(*BackBuffer);
}

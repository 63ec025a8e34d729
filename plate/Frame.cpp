#include "base/PlateMath.h"
#include "plate/FrameStep.h"

namespace {

// 1/10 rounded to 64 bits, as the literal 0.1 in extended precision.
constexpr TExtended Tenth = TExtended(1) / TExtended(10);
// Below this many nodes a job costs the threads more than sharing out the fading gives.
constexpr std::int32_t NodesWorthThreads = 2048;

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
    Hooks.EnterStage(TFrameStage::Neighbours);
    NeighbourPass(*this);
    Hooks.EnterStage(TFrameStage::Motion);
    MotionStep(*this);
    Search.PathFound = 0;
    Search.FrameSearched = FNodes.Count() > 1;
    Hooks.EnterStage(TFrameStage::Search);
    if (Search.FrameSearched) {
        PickEndpoints(*this);
        SearchRoute(*this);
    }
    Hooks.EnterStage(TFrameStage::Drawing);
    DrawNodes(*this, Pictures.BackBuffer->Canvas());
    DrawEdgesAndPath(*this);
    Present(*this);
    ++FrameCount;
}

void NeighbourPass(TPlate& plate) {
    // Every node's scan of the whole collection, done for all nodes at once: the grid gives
    // each node what its scan would find, and the nodes then fade their markings and steer in
    // index order, so the random numbers come in the same order.
    TNodeList& nodes = plate.FNodes;
    const std::int32_t count = nodes.Count();
    plate.Positions.resize(static_cast<std::size_t>(count), {0, 0});
    for (std::int32_t i = 0; i < count; ++i)
        plate.Positions[static_cast<std::size_t>(i)] = {nodes[i].FX, nodes[i].FY};
    const TPlateBounds& bounds = plate.Bounds;
    plate.FNeighbourGrid.Scan(
        nodes, plate.Positions,
        {bounds.PlateLeft, bounds.PlateTop, bounds.PlateRight, bounds.PlateBottom}, *plate.Pool());
    // The markings fade on every thread, each node's alone; steering draws random numbers and
    // stays on one thread, in index order.
    const TExtended step = TBaseShape::DecayStep(plate.Sb_Decrease().Position);
    TThreadPool& pool = *plate.Pool();
    const std::size_t parts =
        count < NodesWorthThreads ? 1 : static_cast<std::size_t>(pool.Threads());
    pool.Run(parts, [&nodes, count, &step, parts](std::size_t k) {
        const auto [first, end] = PartOf(static_cast<std::size_t>(count), parts, k);
        for (auto i = static_cast<std::int32_t>(first); i < static_cast<std::int32_t>(end); ++i)
            nodes[i].FadeMarks(count, step);
    });
    for (std::int32_t i = 0; i < count; ++i)
        nodes[i].FinishScan(nodes, plate.Rng);
}

void MotionStep(TPlate& plate) {
    const TMouseField& mouse = plate.Mouse;
    const TPlateBounds& bounds = plate.Bounds;
    for (std::int32_t i = 0; i < plate.FNodes.Count(); ++i) {
        TAgent& node = plate.FNodes[i];
        const std::int32_t d = PlateDistance(node.FX, node.FY, mouse.MouseX, mouse.MouseY);
        if (d < plate.SB_MouseRad().Position) {
            node.SetFVelX(mouse.FieldSign * Round(TExtended(node.FX - mouse.MouseX) * Tenth));
            node.SetFVelY(mouse.FieldSign * Round(TExtended(node.FY - mouse.MouseY) * Tenth));
        }
        if (node.FX < bounds.PlateLeft)
            node.SetFX(bounds.PlateRight);
        if (node.FX > bounds.PlateRight)
            node.SetFX(bounds.PlateLeft);
        if (node.FY < bounds.PlateTop)
            node.SetFY(bounds.PlateBottom);
        if (node.FY > bounds.PlateBottom)
            node.SetFY(bounds.PlateTop);
        node.SetFX(node.FX + Round(node.FVelX));
        node.SetFY(node.FY + Round(node.FVelY));
    }
}

void Present(TPlate& plate) {
    plate.Hooks.Invalidate();
    plate.Pictures.ImagePicture->CopyFrom(*plate.Pictures.BackBuffer);
}
